/*
 * Produces bank payment slips for receivable titles, stores each PDF in the database and prints,
 * shows or e-mails it. GerarBoleto is the centre: it opens one large statement over the titles or
 * notes listed in VELDA.CLAUSULA_IN, then for each row either reuses the stored slip or draws a
 * bank number, fills gbBoleto, makes the PDF and saves it. The methods share the current row of
 * Q_Impressao_Boleto_Laser and members such as Seq_Titulo, Codigo_Banco and NumeroBoletoTitulo, so
 * the helpers work only after GerarBoleto has positioned the row and set them. Accounts flagged
 * for CobreBemX take a separate route that prints directly and stores nothing. Files pass through
 * a temporary folder owned by the form, which outlives the form once a file was handed to the
 * viewer or printer.
 */
#include "finance/receivables/U_eDocImpressaoBoleto.h"

#include <QDateTime>
#include <exception>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/C_Print_Form5.h"
#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Notify.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "finance/receivables/slips/U_HomologacaoBoleto.h"
#include "platform/cobranca/CampoLivre.h"
#include "platform/cobranca/CobreBemX.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/rtl/Relogio.h"

// Global handle to the current form. The destructor resets it only when it still points at the
// form being destroyed, so a newer form registered here is left alone.
TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

namespace {

// Set once the missing-address warnings were logged; every new slip form clears it.
bool AvisoEmailExibido = false;

// The slip statement. The note is reached through the title's order (laser) or straight from the
// title's relation (stand-alone, whose titles without a note are left out).
QString SqlBoleto(bool avulso) {
    // Picks one note per title with MIN, so joining it cannot multiply the title's row. The laser
    // variant first looks for notes of the related order, narrowed to the relation's own note when
    // that is filled, and falls back to the note in the relation when the order yields none.
    const QString nota =
        avulso ? QStringLiteral("(SELECT MIN(r.SEQUENCIAL_NOTA_SAIDA) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER r\n"
                                "   WHERE r.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER)")
               : QStringLiteral("NVL((SELECT MIN(n.SEQUENCIAL_NOTA_SAIDA) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER r\n"
                                "   JOIN VELDA_MAT.NOTA_SAIDA n ON n.SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO\n"
                                "    AND NVL(r.SEQUENCIAL_NOTA_SAIDA, n.SEQUENCIAL_NOTA_SAIDA) = n.SEQUENCIAL_NOTA_SAIDA\n"
                                "  WHERE r.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER),\n"
                                " (SELECT MIN(r.SEQUENCIAL_NOTA_SAIDA) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER r\n"
                                "   WHERE r.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER))");
    // Condition placed at %2. The billing address is taken only when both its street and its
    // number are filled; street, district and CEP then switch together. The city follows as well,
    // because it is looked up from the chosen CEP, so the parts of two addresses are not mixed
    // there.
    const QString cobranca = QStringLiteral("TRIM(cl.ENDERECO_COBRANCA) IS NOT NULL AND TRIM(cl.NUMERO_COBRANCA) IS NOT NULL");
    // Condition placed at %3. When the title has a correspondent account, the place of payment
    // comes from that account's bank, and the guarantor and slip responsibility come from that
    // account instead of the title's own.
    const QString correspondente = QStringLiteral("tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL");
    // The inner select settles due date and amount, and the outer one derives columns from those
    // results, which Oracle does not allow by alias within one select. A due date of 15/03/2024
    // gives VENCIMENTO_JULIANO 0754: day 075 of the year plus the last digit of 2024. An amount of
    // 1000.00 with DESCONTO 5 gives VALOR_DESCONTO 50.00. Only titles without DATA_BAIXA and of
    // species type CO are read. The six placeholders are filled in a single arg call, so a percent
    // sign inside an inserted piece is not substituted again.
    QString sql = QStringLiteral(
        "SELECT t.*,\n"
        "       CASE WHEN NVL(t.DIAS_PROTESTO, 0) > 0 THEN TO_CHAR(t.DATA_VENCIMENTO + t.DIAS_PROTESTO, 'DD/MM/YYYY') END DATA_PROTESTO,\n"
        "       ROUND(t.VALOR * NVL(t.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,\n"
        "       TO_CHAR(t.DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(t.DATA_VENCIMENTO, 'YYYY'), 4, 1) VENCIMENTO_JULIANO,\n"
        "       VELDA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(t.CODIGO_BANCO, t.CODIGO_CEDENTE || t.DIGITO_CEDENTE) CODIGO_CEDENTE_FORMATADO\n"
        "  FROM (/*PRG# 9070*/\n"
        "SELECT tr.SEQUENCIAL_TITULO_RECEBER, tr.NUMERO_TITULO, tr.DATA_EMISSAO, tr.CODIGO_CLIENTE, tr.CODIGO_REPRESENTANTE,\n"
        "       tr.CODIGO_EMPRESA, tr.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, tr.DESCONTO, tr.DATA_DESCONTO, tr.MORA_DIARIA,\n"
        "       tr.ID_ESPECIE_COBRANCA, tr.CODIGO_BANCO, tr.SEQ_CONTA_CORRESPONDENTE, ctc.CODIGO_BANCO BANCO_CORRESPONDENTE,\n"
        "       tr.SUPPLIER_CODIGO_AUTORIZACAO, NVL(tr.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO,\n"
        "       DECODE(b.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(pedido.NUMERO_PEDIDO), 'N', TO_CHAR(ns.NOTA_SAIDA), tr.NUMERO_TITULO) NUMERO_DOCUMENTO,\n"
        "       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE WHEN ec.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN tr.DATA_VENCIMENTO_ORIGINAL\n"
        "            ELSE tr.DATA_VENCIMENTO END DATA_VENCIMENTO,\n"
        "       NVL(DECODE(:OPCAO_VALOR, 0, tr.VALOR,\n"
        "                  1, VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(tr.SEQUENCIAL_TITULO_RECEBER,\n"
        "                       CASE WHEN NVL(tr.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END),\n"
        "                  VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(tr.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)), 0) VALOR,\n"
        "       ROUND(NVL(tr.VALOR, 0) * NVL(ec.MULTA, 0) / 100, 2) VALOR_MULTA, ec.MULTA,\n"
        "       CASE WHEN NVL(cl.UTILIZA_MORA_DIARIA, 0) = 1 THEN cl.PERCENTUAL_MORA_DIARIA ELSE ec.PERCENTUAL_MORA_DIARIA END / 100 MORA,\n"
        "       ec.PERCENTUAL_MORA_DIARIA, ec.IMPRESSAO_VENCIMENTO_FAT, ec.VALOR_MINIMO VALOR_MINIMO_BOLETO, ec.TAXA_ADICIONAL,\n"
        "       NVL(ec.NAO_EMITE_BOLETO_FATURAMENTO, 0) NAO_EMITE_BOLETO_FATURAMENTO,\n"
        "       NVL(ec.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, NVL(ec.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,\n"
        "       ec.CODIGO_CARTEIRA CARTEIRA, car.CARTEIRA_IMPRESSAO, car.ESPECIE_BOLETO, NVL(car.TIPO_COBRANCA_CARTEIRA, 0) TIPO_COBRANCA_CARTEIRA,\n"
        "       car.DIAS_PROTESTO,\n"
        "       cl.RAZAO_SOCIAL NOME_CLIENTE, REPLACE(REPLACE(REPLACE(cl.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,\n"
        "       cl.TIPO_PESSOA TIPO_INSCRICAO,\n"
        "       CASE WHEN %2 THEN cl.ENDERECO_COBRANCA || ' ' || cl.NUMERO_COBRANCA ELSE cl.ENDERECO || ' ' || cl.NUMERO END ENDERECO,\n"
        "       CASE WHEN %2 THEN cl.BAIRRO_COBRANCA ELSE cl.BAIRRO END BAIRRO,\n"
        "       CASE WHEN %2 THEN cl.CEP_COBRANCA ELSE cl.CEP END CEP,\n"
        "       NVL(cid.DESCRICAO, cl.CIDADE) CIDADE, NVL(cid.UF, cl.UF) UF,\n"
        "       cl.CODIGO_CLIENTE || '/' || NVL(pedido.CODIGO_REPRESENTANTE, tr.CODIGO_REPRESENTANTE) CODIGO_CLIENTE_REPRESENTANTE,\n"
        "       b.NUMERO_DOCUMENTO_BOLETO, CASE WHEN %3 THEN bcor.LOCAL_PAGAMENTO ELSE b.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,\n"
        "       cx.NOME NOME_CEDENTE, NVL(cx.IMPRIME_ENDERECO_CEDENTE, 0) IMPRIME_ENDERECO_CEDENTE,\n"
        "       ccemp.ENDERECO || ', ' || ccemp.NUMERO || ' ' || ccemp.BAIRRO ENDERECO_CEDENTE,\n"
        "       ccemp.CEP || ' - ' || ccemp.CIDADE || ' - ' || ccemp.UF COMPLEMENTO_CEDENTE,\n"
        "       CASE WHEN %3 THEN ctc.IMPRIME_SACADOR_AVALISTA ELSE cx.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,\n"
        "       CASE WHEN %3 THEN ctc.SACADOR_AVALISTA ELSE cx.SACADOR_AVALISTA END SACADOR_AVALISTA,\n"
        "       NVL(CASE WHEN %3 THEN ctc.SACADOR_AVALISTA_CNPJ ELSE cx.SACADOR_AVALISTA_CNPJ END, emp.CGC) SACADOR_AVALISTA_CNPJ,\n"
        "       NVL(CASE WHEN %3 THEN ctc.BOLETO_RESPONSABILIDADE ELSE cx.BOLETO_RESPONSABILIDADE END, 'B') BOLETO_RESPONSABILIDADE,\n"
        "       cx.USO_BANCO_COBRANCA, NVL(cx.IMPRIME_DIGITO_VERIFICADOR, 0) IMPRIME_DIGITO_VERIFICADOR,\n"
        "       NVL(cx.NOSSO_NUMERO_REGRA_PADRAO, 0) NOSSO_NUMERO_REGRA_PADRAO, cx.ACEITE_COBRANCA,\n"
        "       CASE WHEN b.TIPO_NUMERACAO_BOLETO = 'B' THEN b.CODIGO_EMPRESA_BANCO ELSE cx.CODIGO_CEDENTE END CODIGO_CEDENTE,\n"
        "       CASE WHEN b.TIPO_NUMERACAO_BOLETO = 'B' THEN b.DIGITO_EMPRESA_BANCO ELSE cx.DIGITO_CEDENTE END DIGITO_CEDENTE,\n"
        "       cx.CODIGO_EMPRESA_BANCO, cx.IDENTIFICACAO_EMPRESA_COBRANCA,\n"
        "       cx.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, cx.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,\n"
        "       cx.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, cx.ID_TIPO_CONTA TIPO_CONTA, NVL(cx.CIP, '000') CIP,\n"
        "       NVL(cx.UTILIZA_COBREBEMX, 0) UTILIZA_COBREBEMX, cx.CODIGO_CONVENIO_PAGAMENTO,\n"
        "       NVL(cx.LINHA_DIGITAVEL_RECIB_PAGADOR, 0) LINHA_DIGITAVEL_RECIB_PAGADOR, cx.OPERACAO_DAYCOVAL,\n"
        "       cx.CODIGO_CEDENTE_DAYCOVAL, cx.DIGITO_CEDENTE_DAYCOVAL, cx.NOME_BENEFICIARIO,\n"
        "       cx.NOSSO_NUMERO_INI, cx.NOSSO_NUMERO_FIM, cx.PREFIXO_BOLETO, cx.QUANTIDADE_RESTA_MSG, cx.FLAG_MENSAGEM,\n"
        "       emp.EMAIL_FINANCEIRO, emp.RAZAO_SOCIAL NOME_EMPRESA,\n"
        "       VELDA_FIN.PARCELA(tr.SEQUENCIAL_TITULO_RECEBER) PARCELA,\n"
        "       ns.NOTA_SAIDA, ns.SEQUENCIAL_NOTA_SAIDA, pedido.NUMERO_PEDIDO,\n"
        "       NVL((SELECT SUM(CASE WHEN ic.TIPO_MODIFICACAO = 'S' THEN -1 ELSE 1 END *\n"
        "                       %6)\n"
        "              FROM VELDA_FIN.INSTRUCAO_TITULO it\n"
        "              JOIN VELDA_FIN.INSTRUCAO_COBRANCA ic ON ic.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\n"
        "             WHERE it.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER AND ic.CAMPO_MODIFICACAO = 'A'\n"
        "               AND ic.TIPO_COMPLEMENTO = 'N'%4), 0) DESCONTO_ABATIMENTO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER tr\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA ec ON ec.ID_ESPECIE_COBRANCA = tr.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELDA_FIN.CLIENTE cl ON cl.CODIGO_CLIENTE = tr.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA emp ON emp.CODIGO_EMPRESA = tr.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_FIN.BANCO b ON b.CODIGO_BANCO = tr.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE cx\n"
        "    ON cx.SEQUENCIAL_CONTA_CORRENTE = NVL(tr.SEQUENCIAL_CONTA_CORRENTE, b.SEQUENCIAL_CONTA_CORRENTE)\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE ctc ON ctc.SEQUENCIAL_CONTA_CORRENTE = tr.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN VELDA_FIN.BANCO bcor ON bcor.CODIGO_BANCO = ctc.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CARTEIRA car ON car.CODIGO_CARTEIRA = ec.CODIGO_CARTEIRA\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA ccemp ON ccemp.CODIGO_EMPRESA = cx.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_FIN.CEP cep ON cep.CEP = CASE WHEN %2 THEN cl.CEP_COBRANCA ELSE cl.CEP END\n"
        "  LEFT JOIN VELDA_FIN.CIDADE cid ON cid.ID_CIDADE = cep.CODIGO_CIDADE\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA ns ON ns.SEQUENCIAL_NOTA_SAIDA = %1\n"
        "  LEFT JOIN VELDA_VEN.PEDIDO pedido ON pedido.SEQUENCIAL_PEDIDO =\n"
        "       (SELECT MIN(r.SEQUENCIAL_PEDIDO) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER r\n"
        "         WHERE r.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER)\n"
        " WHERE ec.TIPO = 'CO' AND tr.DATA_BAIXA IS NULL%5\n"
        ") t\n"
        " WHERE 1 = 1\n"
        "/*CRITERIO-00(I)*/ AND t.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/\n"
        "/*CRITERIO-01(I)*/ AND t.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/\n")
                      .arg(nota, cobranca, correspondente,
                           avulso ? QString()
                                  : QStringLiteral("\n               AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.INSTRUCAO_BANCO ib\n"
                                                   "                   WHERE ib.CODIGO_BANCO = tr.CODIGO_BANCO\n"
                                                   "                     AND ib.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\n"
                                                   "                     AND ib.NAO_ENVIAR = 1)"),
                           avulso ? QStringLiteral(" AND ns.SEQUENCIAL_NOTA_SAIDA IS NOT NULL") : QString(),
                           ValorTextoSQL(QStringLiteral("it.COMPLEMENTO")));
    // Both criteria blocks are still active in this text. GerarBoleto switches one of them off
    // before opening, so a run selects either by note (key 9) or by title (key 10). The text
    // deliberately ends without an ORDER BY, which is appended there too.
    return sql;
}

// Reads the numbers the caller left in VELDA.CLAUSULA_IN under one key, in ascending order. An
// unused key gives an empty list.
QList<double> Chave(int chave) {
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
    q.Open();
    QList<double> r;
    for (; !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("NUMERO"))->AsFloat();
    return r;
}

// These small readers take the current row of the query. A column the statement does not select is
// treated like a null one, giving empty text, zero or an invalid date instead of an error. A
// misspelt column name therefore goes unnoticed.
QString Texto(data::Query& q, const char* campo) {
    data::Field* f = q.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}
bool Nulo(data::Query& q, const char* campo) {
    data::Field* f = q.FindField(QLatin1String(campo));
    return !f || f->IsNull();
}
double Numero(data::Query& q, const char* campo) {
    return Nulo(q, campo) ? 0 : q.FieldByName(QLatin1String(campo))->AsFloat();
}
int Inteiro(data::Query& q, const char* campo) {
    return Nulo(q, campo) ? 0 : q.FieldByName(QLatin1String(campo))->AsInteger();
}
// Computed date columns may come back as text.
QDateTime Data(data::Query& q, const char* campo) {
    if (Nulo(q, campo)) return {};
    const QVariant v = q.FieldByName(QLatin1String(campo))->Value();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime());
    const QString s = v.toString();
    // Tries the formats in turn, cutting the text to the length of each, so trailing fractions of
    // a second do no harm. "15/03/2024" fails the two ISO forms and matches the third. When none
    // fits, the field's own conversion decides.
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(s.left(QString::fromLatin1(formato).size()), QLatin1String(formato));
        if (d.isValid()) return d;
    }
    return q.FieldByName(QLatin1String(campo))->AsDateTime();
}
// Keeps the digits and drops the rest: "12.345-6" becomes "123456", and a text without digits
// becomes empty.
QString Digitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}
QString Formata(const QString& mascara, double v) {
    return rtl::FormatFloat(mascara, v);
}
// The slip's portfolio, by bank; the COM route's bar code takes the same.
QString CarteiraBoleto(data::Query& t, int banco, const QString& metodo) {
    // The order of the tests matters. With a printed portfolio registered, bank 741 still gets 19,
    // and bank 399 gets CSB or CNR only when TIPO_COBRANCA_CARTEIRA is 0; otherwise the registered
    // text is used as it is.
    const bool registrada = Inteiro(t, "COBRANCA_REGISTRADA") == 1;
    if (!Nulo(t, "CARTEIRA_IMPRESSAO")) {
        if (banco == 741) return QStringLiteral("19");
        if (banco == 399 && Inteiro(t, "TIPO_COBRANCA_CARTEIRA") == 0)
            return registrada ? QStringLiteral("CSB") : QStringLiteral("CNR");
        return Texto(t, "CARTEIRA_IMPRESSAO");
    }
    // Reached only when no printed portfolio is registered. Banks with a fixed code come first,
    // bank 422 having one only under METODO_H, and the remaining ones fall back to the species'
    // own CARTEIRA.
    if (banco == 453) return QStringLiteral("CS-46");
    if (banco == 422 && metodo == QLatin1String("METODO_H")) return QStringLiteral("02");
    if (banco == 399) return registrada ? QStringLiteral("CSB") : QStringLiteral("CNR");
    if (banco == 741) return QStringLiteral("19");
    return Texto(t, "CARTEIRA");
}
// A slip the bank's bar code cannot carry, named by its title.
QString BoletoRecusado(data::Query& q, const cobranca::EBoletoRecusado& e) {
    return QStringLiteral("Boleto do título ") + Texto(q, "NUMERO_TITULO") + QStringLiteral(" não gerado: ") + e.Message() +
           QStringLiteral(".");
}

}  // namespace

// One list for the whole process, created on first use and returned by reference.
// GerenciarGeracaoBoleto appends to it before the run starts, so requests whose run later fails
// are recorded too.
std::vector<TGeracaoBoletoRegistrada>& TF_eDocImpressaoBoleto::GeracoesRegistradas() {
    static std::vector<TGeracaoBoletoRegistrada> registro;
    return registro;
}

// Returns a reference to a process-wide callback, so assigning to the result installs the check.
// It starts out empty, and GerarBoleto tests for that before calling it.
TF_eDocImpressaoBoleto::TAcabouFaixaNN& TF_eDocImpressaoBoleto::AcabouFaixaNN() {
    static TAcabouFaixaNN verifica;
    return verifica;
}

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_eDocImpressaoBoleto")),
      Q_Duplicata(&Data_Base(), QStringLiteral("Q_Duplicata")),
      Q_Impressao_Boleto_Laser(&Data_Base(), QStringLiteral("Q_Impressao_Boleto_Laser")),
      Q_ParametrosFinanceiro(&Data_Base(), QStringLiteral("Q_ParametrosFinanceiro")),
      Q_Parametros(&Data_Base(), QStringLiteral("Q_Parametros")),
      Q_DadosCedente(&Data_Base(), QStringLiteral("Q_DadosCedente")),
      Q_AgenciaBoleto(&Data_Base(), QStringLiteral("Q_AgenciaBoleto")),
      Q_Observacao_Banco(&Data_Base(), QStringLiteral("Q_Observacao_Banco")),
      qryDadosEmail(&Data_Base(), QStringLiteral("qryDadosEmail")),
      qryEntidade(&Data_Base(), QStringLiteral("qryEntidade")) {
    // The constructor prepares the statements but opens only the configuration query. The others
    // are opened once a title or company is known. Their parameters are bound by name, so renaming
    // one in the SQL also means changing the ParamByName call that fills it.
    SetCaption(QStringLiteral("Detalhe Nota Faturada"));
    b_Sair = new ui::SpeedButton(ToolBar1, QStringLiteral("b_Sair"));
    b_Sair->SetCaption(QStringLiteral("&Sair"));
    b_Sair->OnClick = [this](ui::Component& s) { b_SairClick(s); };
    b_Impressao = new ui::SpeedButton(ToolBar1, QStringLiteral("b_Impressao"));
    b_Impressao->SetCaption(QStringLiteral("&Impressão"));
    b_Impressao->SetVisible(false);
    OnShow = [this](ui::Component& s) { FormShow(s); };

    // The trade bills of the notes under key 8: one per receivable title of the note.
    Q_Duplicata.SQL().SetText(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, T.VALOR, C.RAZAO_SOCIAL, C.CGC\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 8)\n"
        " ORDER BY N.NOTA_SAIDA, T.NUMERO_TITULO"));
    ppRpDuplicata.Title = QStringLiteral("Duplicata");
    ppRpDuplicata.Detail.Height = 30;
    ppRpDuplicata.Detail.Add<report::Label>(QStringLiteral("lblDuplicata"), QStringLiteral("DUPLICATA"), 0, 0, 60, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtNumero"), QStringLiteral("NUMERO_TITULO"), 70, 0, 50, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtNota"), QStringLiteral("NOTA_SAIDA"), 130, 0, 40, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtSacado"), QStringLiteral("RAZAO_SOCIAL"), 0, 8, 120, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtVencimento"), QStringLiteral("DATA_VENCIMENTO"), 0, 16, 40, 6);
    ppRpDuplicata.Detail.Add<report::DBText>(QStringLiteral("txtValor"), QStringLiteral("VALOR"), 50, 16, 40, 6);
    // The report reads its columns from Q_Duplicata by field name, so the names given to the
    // DBText items above must remain in that query's select list.
    ppRpDuplicata.SetDataPipeline(report::PipelineDe(Q_Duplicata));

    Q_ParametrosFinanceiro.SQL().SetText(QStringLiteral(
        "SELECT IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX FROM VELDA_FIN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Bound to the company that issues the slip, which GerarBoleto derives from EMPRESA_LOCAL and
    // which under METODO_E can be another company than the one in the row.
    Q_DadosCedente.SQL().SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF FROM VELDA_FIS.EMPRESA\n"
        " WHERE CODIGO_EMPRESA = :EMPRESA"));
    // Joins the title's own account and the correspondent account into a single row. Each half of
    // the UNION leaves the other half's columns null, and MAX ignores nulls, so agency 1234 from
    // the first and 5678 from the second end up side by side. Without a correspondent account the
    // second half finds nothing and its columns stay null. An aggregate without GROUP BY returns
    // one row even when neither account exists.
    Q_AgenciaBoleto.SQL().SetText(QStringLiteral(
        "SELECT MAX(CODIGO_AGENCIA) CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA) DIGITO_AGENCIA_DEFAULT,\n"
        "       MAX(PREFIXO_BOLETO) PREFIXO_BOLETO_DEFAULT, MAX(POSTO_AGENCIA) POSTO_AGENCIA,\n"
        "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE,\n"
        "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,\n"
        "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE,\n"
        "       MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE\n"
        "  FROM (SELECT NVL(a.NUMERO_AGENCIA, c.AGENCIA) CODIGO_AGENCIA, a.DIGITO DIGITO_AGENCIA, c.PREFIXO_BOLETO,\n"
        "               a.POSTO_AGENCIA, NULL CODIGO_AGENCIA_CORRESPONDENTE, NULL DIGITO_AGENCIA_CORRESPONDENTE,\n"
        "               NULL NUMERO_CONTA_CORRESPONDENTE, NULL DIGITO_CONTA_CORRESPONDENTE\n"
        "          FROM VELDA_FIN.CONTA_CORRENTE c LEFT JOIN VELDA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\n"
        "         WHERE c.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE_DEFAULT\n"
        "        UNION ALL\n"
        "        SELECT NULL, NULL, NULL, NULL, NVL(a.NUMERO_AGENCIA, c.AGENCIA), a.DIGITO, c.NUMERO_CONTA, c.DIGITO\n"
        "          FROM VELDA_FIN.CONTA_CORRENTE c LEFT JOIN VELDA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\n"
        "         WHERE c.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE)"));
    // The account's text replaces the bank's only when UTILIZA_OBSERVACAO_BOLETO is 1, even if the
    // account's text is empty. GERAR_OBS_PADRAO_VARIAVEIS is honoured in that same case only; a
    // text taken from the bank always goes with 0.
    Q_Observacao_Banco.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN NVL(c.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN c.OBSERVACAO_BOLETO ELSE b.OBSERVACAO_BOLETO END\n"
        "         OBSERVACAO_BOLETO,\n"
        "       CASE WHEN NVL(c.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN NVL(c.GERAR_OBS_PADRAO_VARIAVEIS, 0) ELSE 0 END\n"
        "         GERAR_OBS_PADRAO_VARIAVEIS\n"
        "  FROM VELDA_FIN.BANCO b\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE b.CODIGO_BANCO = :BANCO"));
    // The join on VELDA_FIN.PARAMETROS is an inner one, so a company without finance parameters
    // returns no row, which the notification treats as not configured. The automatic text, the
    // notification process and the note are outer joins and may come back null.
    qryDadosEmail.SQL().SetText(QStringLiteral(
        "SELECT p.ENVIAR_EMAIL_BOLETO, p.ID_AUTO_TEXTO, a.ASSUNTO, a.MENSAGEM, pn.REMETENTE_DEFAULT,\n"
        "       cl.ID_ENTIDADE, cl.RAZAO_SOCIAL, cl.CGC CLIENTE_CNPJ, a.ID_PROCESSO_NOTIFICACAO,\n"
        "       t.CODIGO_EMPRESA, t.SEQUENCIAL_TITULO_RECEBER, e.CGC EMPRESA_CNPJ, e.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,\n"
        "       e.ENDERECO EMPRESA_ENDERECO, e.CEP EMPRESA_CEP, e.UF EMPRESA_UF, e.CIDADE EMPRESA_CIDADE,\n"
        "       ns.NOTA_SAIDA, t.DATA_VENCIMENTO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER t\n"
        "  JOIN VELDA_FIN.CLIENTE cl ON cl.CODIGO_CLIENTE = t.CODIGO_CLIENTE\n"
        "  JOIN VELDA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
        "  JOIN VELDA_FIN.PARAMETROS p ON p.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA.AUTO_TEXTO a ON a.ID_AUTO_TEXTO = p.ID_AUTO_TEXTO\n"
        "  LEFT JOIN VELDA.PROCESSO_NOTIFICACAO pn ON pn.ID_PROCESSO_NOTIFICACAO = a.ID_PROCESSO_NOTIFICACAO\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA ns ON ns.SEQUENCIAL_NOTA_SAIDA =\n"
        "       (SELECT MIN(r.SEQUENCIAL_NOTA_SAIDA) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER r\n"
        "         WHERE r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER)\n"
        " WHERE t.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    // Only addresses of type FI are read, in the order of their id. That is also their order in
    // the recipient list.
    qryEntidade.SQL().SetText(QStringLiteral(
        "SELECT ee.EMAIL FROM VELDA_VEN.ENTIDADE_EMAIL ee\n"
        " WHERE ee.ID_ENTIDADE = :id_entidade AND ee.TIPO_MAIL = 'FI'\n"
        " ORDER BY ee.ID_ENTIDADE_EMAIL"));

    // FormCreate.
    Empresa = 0;
    // Zero means the slip belongs to the title itself. Any other value makes GravaBoletoGerado
    // write into that SERASA_PEFIN_ITEM row instead.
    ID_SERASA_PEFIN_ITEM = 0;
    // With 1 the finished slips go to the printer unless the user's own mode says to view them;
    // with 0 they are opened on screen.
    Imprimir = 1;
    Faturamento = 0;
    // Both statement texts are built once and kept unchanged. GerarBoleto copies one into the
    // query at the start of a run, because it edits the query's text afterwards.
    sql_boleto_laser = SqlBoleto(false);
    sql_boleto_avulso = SqlBoleto(true);
    {
        data::Query c(&Data_Base(), QStringLiteral("Q_Metodo"));
        c.SQL().SetText(QStringLiteral("SELECT /*PRG# 9070*/ CALCULO_FATURAMENTO FROM VELDA.CONFIG_VELDA"));
        c.Open();
        // An empty method matches none of the METODO_ branches, so the general rules apply when
        // the configuration has no row.
        Metodo_Faturamento = c.IsEmpty() ? QString() : Texto(c, "CALCULO_FATURAMENTO");
    }
    // METODO_C here means that MORA_DIARIA holds a percentage instead of an amount per day.
    Calculo_Mora = LeConfiguracao(QStringLiteral("calculo_mora")).toString();
    // METODO_A here makes the CobreBemX route hand over MULTA as a percentage instead of an
    // amount.
    Calculo_Multa = LeConfiguracao(QStringLiteral("calculo_multa")).toString();
    AvisoEmailExibido = false;
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() {
    if (F_eDocImpressaoBoleto == this) F_eDocImpressaoBoleto = nullptr;
    // The generation folder is a setting shared by all TgbTitulo objects. It is cleared only while
    // it still names this form's folder, so a path set by another form in the meantime survives.
    if (cobranca::TgbTitulo::PastaGeracao() == (pasta_ ? pasta_->path() : QString()))
        cobranca::TgbTitulo::PastaGeracao().clear();
    // Destroying a QTemporaryDir deletes the folder with its files. When something was handed out,
    // ownership moves to a static list instead, and the folder goes when the program ends.
    if (pasta_ && pastaEntregue_) {
        // Kept to the end of the session: the viewer or the spooler opens the file in its own time.
        static std::vector<std::unique_ptr<QTemporaryDir>> entregues;
        entregues.push_back(std::move(pasta_));
    }
}

// Opens the file on the desktop or sends it to the printer. The flag is set before the attempt, so
// the folder is kept even when the call reports failure.
bool TF_eDocImpressaoBoleto::Entrega(const QString& caminho, bool abre) {
    pastaEntregue_ = true;
    return abre ? AbreArquivoNoDesktop(caminho) : ImprimeArquivo(caminho);
}

void TF_eDocImpressaoBoleto::b_SairClick(ui::Component&) {
    Close();
}

void TF_eDocImpressaoBoleto::FormShow(ui::Component&) {
    ObservacaoDiasProtesto = 0;
}

// Creates the folder on first use and returns the same path for the rest of the form's life. Qt
// replaces the X characters at the end of the template, so two forms do not share a folder.
QString TF_eDocImpressaoBoleto::PastaArquivos() {
    if (!pasta_) {
        // Owner-only folder of this form's run; removed with the form.
        pasta_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/CORVANABoletos-XXXXXX"));
        if (!pasta_->isValid()) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta dos boletos"));
        QFile::setPermissions(pasta_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return pasta_->path();
}

// Ends the current operation in both modes. On the receivable title screen the text travels in the
// exception for the caller to handle; elsewhere the user sees a dialog and the run is aborted.
// GerarBoleto counts on it not returning: after the empty-result check, for example, it goes
// straight on to read the first row.
void TF_eDocImpressaoBoleto::Falha(const QString& texto) {
    if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(texto);
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Tells whether the e-document manager is on screen with a relevant page in front. With nfse true
// only the NFSe page counts; with false the NFe page counts as well. A manager that exists but is
// not showing gives false.
bool TF_eDocImpressaoBoleto::GerenciadorComPagina(bool nfse) const {
    // The component back end's manager is an e-Doc manager too and takes the same global.
    if (!F_eDoc || !F_eDoc->Showing() || !F_eDoc->PageControl1) return false;
    ui::TabSheet* pagina = F_eDoc->PageControl1->ActivePage();
    if (nfse) return pagina && pagina == F_eDoc->TabSheetNFSe;
    return pagina && (pagina == F_eDoc->TabSheetNFe || pagina == F_eDoc->TabSheetNFSe);
}

// Writes in red to the manager's log. Without a manager the text is dropped, so callers that need
// the user to see it check F_eDoc first.
void TF_eDocImpressaoBoleto::LogGerenciador(const QString& texto) {
    if (F_eDoc) F_eDoc->exibirLog(texto, ui::clRed);
}

// Entry point that turns a requested operation into GerarBoleto's origin and operation codes. The
// normal case is origin A, which selects the notes under key 9. Viewing with the NFSe page in
// front becomes origin M, which selects titles under key 10. It always asks for value option 0,
// allows stored slips to be reused and passes no justification.
bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar,
                                                   bool SomenteLinhaDigitavel) {
    TGeracaoBoletoRegistrada r;
    r.operacao = Operacao;
    r.enviar = Enviar;
    r.somenteLinhaDigitavel = SomenteLinhaDigitavel;
    r.faturamento = Faturamento != 0;
    r.apenasSeNaoExistir = EnviaBoletoApenasSeNaoExistir != 0;
    r.empresa = Empresa;
    r.comGerenciadorEDoc = F_eDoc != nullptr;
    r.notas = Chave(9);
    r.notasNFe = Chave(7);
    // Recorded before anything can fail, with the note lists copied as they stand now, since the
    // contents of CLAUSULA_IN may change later.
    GeracoesRegistradas().push_back(r);
    QString origem = QStringLiteral("A");
    QString operacao = Operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N");
    if (GerenciadorComPagina(true) && Operacao == opVisualizar) {
        origem = QStringLiteral("M");
        operacao = QStringLiteral("I");
    }
    // RelogioLocal, when set, replaces the machine's clock. Only the date is used, so the base
    // date is midnight of that day.
    const QDate hoje = RelogioLocal ? RelogioLocal().date() : rtl::HojeNaMaquina();
    return GerarBoleto(origem, operacao, 0, QDateTime(hoje, QTime()), QString(), false, Enviar, SomenteLinhaDigitavel);
}

// Counts the slips stored for the title itself. A slip kept in a SERASA_PEFIN_ITEM row is not seen
// here.
bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double titulo) {
    data::Query q(&Data_Base(), QStringLiteral("Q_ExisteBoleto"));
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

// Has the database package assign the bank number to the title in Seq_Titulo, then reads it back
// from NUMERO_TITULO_BANCO. Seq_Titulo must therefore be set first.
QString TF_eDocImpressaoBoleto::GeraNossoNumero() {
    data::Database& db = Data_Base();
    // The number is committed at once, with whatever the session holds: a number drawn stays drawn.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        data::Query b(&db, QStringLiteral("Q_GeraNossoNumero"));
        b.SQL().SetText(QStringLiteral("BEGIN VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO("
                                       "p_sequencial_titulo_receber => :p_sequencial_titulo_receber); END;"));
        b.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(Seq_Titulo);
        b.ExecSQL();
        db.Commit();
    } catch (...) {
        // Undoes the transaction and passes the error on, so the caller never goes on with a
        // number that was not committed.
        if (db.InTransaction()) db.Rollback();
        throw;
    }
    return BuscaValorCampo(QStringLiteral("VELDA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
                           QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), Seq_Titulo)
        .toString();
}

// Runs the slips for the selected titles and returns whether the run, its notifications and the
// final printing went well. Serious problems do not come back as false; they leave as exceptions
// through Falha or directly. Titles finished before such a stop keep their slips, since each one
// is committed on its own. Operacao N also sends the notification for a reused slip, while other
// codes merely list it again. OpcaoValor chooses the amount, and regerar forces a new slip where a
// stored one exists.
bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                                         const QVariant& DataBase, const QString& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel) {
    // 1.
    bool Result = true;
    QStringList Boletos;
    QStringList MensagemInstrucao;
    VDivergenciaHomologacao = false;
    bool imprimirRun = false;
    // 2.
    data::Query& q = Q_Impressao_Boleto_Laser;
    q.Close();
    // With the manager's NFe or NFSe page in front, the stand-alone statement is used. It takes
    // the note straight from the relation and leaves out titles that have none.
    const bool avulso = GerenciadorComPagina(false);
    // Setting the full text also removes the ORDER BY and the switched-off criterion of an earlier
    // run on the same form.
    q.SQL().SetText(avulso ? sql_boleto_avulso : sql_boleto_laser);
    const bool porNotas = Origem == QLatin1String("A");
    // Exactly one of the two criteria stays active. Origin A filters by the notes under key 9 and
    // any other origin by the titles under key 10.
    AtivaTrechosSQL(q, {QStringLiteral("CRITERIO-01")}, porNotas);
    AtivaTrechosSQL(q, {QStringLiteral("CRITERIO-00")}, !porNotas);
    q.SQL().Add(porNotas ? QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ")
                         : QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
    if (DataBase.isValid() && !DataBase.isNull())
        q.ParamByName(QStringLiteral("DATA_BASE"))->SetAsDateTime(DataBase.toDateTime());
    else
        q.ParamByName(QStringLiteral("DATA_BASE"))->Clear();
    // Option 0 takes the title's face value, 1 the amount still open, and any other value the
    // amount updated to DATA_BASE. Option 2 also prints DATA_BASE as the due date, so a title of
    // 15/03 paid on 28/03 goes out with 28/03 and the amount of that day.
    q.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(OpcaoValor);
    q.Open();
    // 3.
    if (q.IsEmpty()) Falha(QStringLiteral("Não há boletos a serem impressos!"));
    // 4.
    if (Texto(q, "SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty()) {
        // Titles carrying a supplier authorisation code skip these two checks. For the others a
        // bank and an account are required, because the number, the bar code and the texts all
        // depend on them.
        if (Nulo(q, "CODIGO_BANCO"))
            Falha(QStringLiteral("O título referente a nota ") + Texto(q, "NOTA_SAIDA") +
                  QStringLiteral(" não esta relacionado a nenhum banco!"));
        if (Nulo(q, "CONTA_CORRENTE_DEFAULT"))
            Falha(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
    }
    // 5.
    if (!DLLDisponivel(QStringLiteral("PDFSplitMerge.DLL")) || !DLLDisponivel(QStringLiteral("pdfkit.dll"))) {
        // Tries to install the PDF libraries when one of the two is missing. If that fails, the
        // receivable title screen gets an exception, while elsewhere the user is told and the run
        // continues.
        try {
            InstalaDLLsPDF(false);
        } catch (const std::exception&) {
            const QString texto = QStringLiteral(
                "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ");
            if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(texto);
            ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        }
    }
    // 6.
    Q_ParametrosFinanceiro.Close();
    // The company settings are read once, from the row the query stands on after opening, and
    // serve all titles of the run.
    Q_ParametrosFinanceiro.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_ParametrosFinanceiro.Open();
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Parametros.Open();
    {
        int local = Inteiro(q, "EMPRESA_LOCAL");
        // Under METODO_E companies 1 and 2 issue their slips in the name of companies 3 and 4;
        // other companies issue in their own name.
        if (Metodo_Faturamento == QLatin1String("METODO_E")) local = local == 1 ? 3 : local == 2 ? 4 : local;
        Q_DadosCedente.Close();
        Q_DadosCedente.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(local);
        Q_DadosCedente.Open();
    }
    // Set before the loop, so that generated files land in the form's own folder, where the
    // destructor can dispose of them.
    cobranca::TgbTitulo::PastaGeracao() = PastaArquivos();
    // 7.
    for (q.First(); !q.Eof(); q.Next()) {
        // The title's key is copied here because reading a stored slip, saving and notifying all
        // take it as a parameter.
        const double titulo = Numero(q, "SEQUENCIAL_TITULO_RECEBER");
        // 7.1
        if (Texto(q, "SITUACAO_APROVACAO") != QLatin1String("A") && !SomenteLinhaDigitavel)
            Falha(QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"));
        // 7.2 A title left out of the print list leaves the mark of earlier titles as it is.
        bool listar = false, enviarTitulo = false;
        // A species marked not to issue at invoicing is neither listed for printing nor mailed
        // when the request comes from notes with sending on. Its slip is still generated and
        // stored further down.
        if (Origem == QLatin1String("A") && Enviar && Inteiro(q, "NAO_EMITE_BOLETO_FATURAMENTO") == 1) {
            listar = false;
        } else {
            // In this mode a title that already has a slip is kept off the print list, though it
            // still passes through the steps below.
            if (EnviaBoletoApenasSeNaoExistir == 1)
                listar = !ExisteBoletoGerado(titulo);
            else
                listar = true;
            if (listar) imprimirRun = true;
            enviarTitulo = Enviar;
        }
        // 7.3
        V_DadosAgenciaBoleto.clear();
        // Emptied for each title, so that one whose slip is reused does not show the agency data
        // or text of the title before it. PreencheBoleto fills them again.
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        // 7.4
        if (!Texto(q, "SUPPLIER_CODIGO_AUTORIZACAO").trimmed().isEmpty()) regerar = false;
        // 7.5
        QString arquivo;
        // Reuses the newest stored slip unless a new one was asked for. The title then needs no
        // new number and no PDF, and the loop moves on. A title with a supplier authorisation code
        // always takes this path when a slip exists, since regerar was switched off for it just
        // above.
        if (!regerar) {
            arquivo = carregarBoleto(titulo);
            if (!arquivo.isEmpty()) {
                if (Operacao == QLatin1String("N")) {
                    // No path is passed here, so the notification loads the stored slip again for
                    // its attachment. A failure marks the run as failed and holds back the
                    // printing.
                    if (!GerarNotificacaoEnvioBoleto(titulo, enviarTitulo)) {
                        Result = false;
                        imprimirRun = false;
                        regerar = false;
                    }
                } else {
                    Result = true;
                }
                if (listar) Boletos << arquivo;
                continue;
            }
        }
        // 7.6
        Seq_Titulo = titulo;
        // These members describe the title to GeraNossoNumero, PreencheBoleto and the CobreBemX
        // route, so they have to be complete before the first of those is called.
        Codigo_Banco = Inteiro(q, "CODIGO_BANCO");
        Banco_Correspondente = q.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->Value();
        conta_correspondente = q.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value();
        const bool temCorrespondente = Banco_Correspondente.isValid() && !Banco_Correspondente.isNull();
        // A correspondent bank takes the place of the title's bank for the number range check, and
        // its account goes with it. The two values must switch together, otherwise the range of
        // one bank would be looked up on the account of another.
        banco_NN = temCorrespondente ? Banco_Correspondente : QVariant(Codigo_Banco);
        sequencial_conta = temCorrespondente ? conta_correspondente
                                             : q.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value();
        Q_AgenciaBoleto.Close();
        Q_AgenciaBoleto.ParamByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
            ->SetValue(q.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
        Q_AgenciaBoleto.ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->SetValue(conta_correspondente);
        Q_AgenciaBoleto.Open();
        // 7.7
        NumeroBoletoTitulo = GeraNossoNumero();
        // From its number on, the title's slip stands or falls whole: an error before it is stored leaves
        // nothing of it pending (the change control's key included). A caller's own open transaction is
        // the caller's to end.
        struct DesfazTitulo {
            // Remembers how many exceptions were already in flight. The rollback happens only when
            // that count has risen, which means this title's block is being left by a new error;
            // leaving it by continue or at its normal end does nothing.
            int excecoes = std::uncaught_exceptions();
            // Taken right after the number was committed. When a transaction is already open at
            // this point it belongs to the caller, and the guard stays inactive.
            bool ativo = !Data_Base().InTransaction();
            ~DesfazTitulo() {
                if (!ativo || std::uncaught_exceptions() <= excecoes) return;
                // Nothing may escape from here: an exception thrown by a destructor during
                // unwinding would end the program.
                try {
                    if (Data_Base().Connection().inTransaction()) Data_Base().Rollback();
                } catch (...) {
                }
            }
        } desfazTitulo;
        // 7.8 Only a warning.
        if (AcabouFaixaNN()) AcabouFaixaNN()(banco_NN, sequencial_conta);
        // 7.9 CobreBemX prints the title itself; nothing is stored and the run goes on.
        if (Inteiro(q, "UTILIZA_COBREBEMX") == 1) {
            // For bank 104 the component receives the number without its first character, so
            // "12345" is passed as "2345".
            if (Codigo_Banco == 104) NumeroBoletoTitulo = NumeroBoletoTitulo.mid(1);
            try {
                GerarBoletoCobreBemX();
            } catch (const cobranca::EBoletoRecusado& e) {
                Falha(BoletoRecusado(q, e));
            }
            continue;
        }
        // 7.10
        QString localPagamento;
        QStringList linhas;
        // Fills gbBoleto from the current row and returns the place of payment and the eight text
        // lines in the form in which they are stored.
        PreencheBoleto(OpcaoValor, localPagamento, linhas);
        QString linhaDigitavel;
        try {
            // The typed line is asked for before any PDF exists, so a slip that the bank's bar
            // code cannot represent is refused while there is still nothing to store. The value is
            // saved with the slip later.
            linhaDigitavel = gbBoleto.CodigoBarra().LinhaDigitavel;
        } catch (const cobranca::EBoletoRecusado& e) {
            // Not printed, nothing of the title stored.
            Falha(BoletoRecusado(q, e));
        }
        // 7.11
        VDivergenciaHomologacao = false;
        // The check against the approved setup runs only for the receivable title screen. It comes
        // after PreencheBoleto, so it can look at the slip as filled in.
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            ControlaHomologacaoBoleto(*this);
            if (ExistemDivergenciasHomologacao()) {
                VDivergenciaHomologacao = true;
                // The divergences stay for the report of the run, though no slip is made.
                Data_Base().CommitAtOnce();
                // The commit above is needed before this throw, because the guard of the title
                // would otherwise roll the recorded divergences back.
                throw rtl::Exception(QStringLiteral(
                    "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!"));
            }
        }
        // 7.12
        if (!VDivergenciaHomologacao) {
            try {
                // Sets arquivo to the path of the new PDF and collects the messages that go into
                // MENSAGEM_COMPLETA. Saving needs both, so it has to follow.
                gbBoleto.GerarPDF(QStringLiteral("X"), Origem, arquivo, MensagemInstrucao);
                GravaBoletoGerado(arquivo, Origem, MensagemInstrucao, localPagamento, linhas, linhaDigitavel,
                                  Justificativa, q.FieldByName(QStringLiteral("VALOR"))->Value(), titulo);
                Result = true;
                if (Origem == QLatin1String("A")) {
                    // For origin A the attachment is read back from the database, and a failed
                    // notification marks the run as failed and stops the printing.
                    if (!GerarNotificacaoEnvioBoleto(titulo, enviarTitulo)) {
                        imprimirRun = false;
                        Result = false;
                    }
                } else {
                    // Other origins attach the file just made, and the outcome of the notification
                    // does not affect the result.
                    GerarNotificacaoEnvioBoleto(titulo, arquivo, enviarTitulo);
                }
            } catch (...) {
                Result = false;
                throw;
            }
        }
        // 7.13
        if (listar && !arquivo.isEmpty()) Boletos << arquivo;
    }
    // 8.
    if (imprimirRun && Faturamento == 0) Result = ImprimeBoletosGerados(Boletos);
    // Printing, just above, is left out while Faturamento is set; the slips are then only
    // generated and stored. When it does run, its outcome replaces the result gathered in the
    // loop.
    return Result;
}

// Replaces the markers in the bank's text with figures of the current title. With flag 1 the
// abatement and protest markers become whole sentences, or nothing when the figure is zero;
// otherwise they become the bare figure. It also sets ObservacaoValorAbatimento and
// ObservacaoDiasProtesto, which callers read afterwards to avoid stating the same thing twice.
QString TF_eDocImpressaoBoleto::ObservacaoComMarcadores(const QString& observacao, int flag, int OpcaoValor) {
    data::Query& q = Q_Impressao_Boleto_Laser;
    QString texto = observacao;
    const double titulo = Numero(q, "SEQUENCIAL_TITULO_RECEBER");
    // Each replacement on its own: a failure leaves the text as it was before it.
    auto troca = [&texto](const QString& marca, const std::function<QString()>& valor) {
        // The value is worked out only when its marker occurs in the text, so the lookups for note
        // and order cost nothing otherwise. All occurrences of the marker are replaced at once.
        if (!texto.contains(marca)) return false;
        try {
            texto.replace(marca, valor());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    // Returns the first column of the first row, or empty text when there is none. With several
    // related notes or orders, the ORDER BY in the statement makes the lowest key win.
    auto umValor = [titulo](const QString& sql) {
        data::Query v(&Data_Base(), QStringLiteral("Q_Marcador"));
        v.SQL().SetText(sql);
        v.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        v.Open();
        return v.IsEmpty() ? QString() : v.Fields(0)->AsString();
    };
    auto numero = [&q](const char* campo) { return Formata(QStringLiteral("####0.00"), Numero(q, campo)); };
    auto data = [&q](const char* campo) {
        const QDateTime d = Data(q, campo);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    troca(QStringLiteral("<numero nota>"), [&] {
        return umValor(QStringLiteral("SELECT N.NOTA_SAIDA FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_MAT.NOTA_SAIDA N "
                                      "ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO "
                                      "ORDER BY N.SEQUENCIAL_NOTA_SAIDA"));
    });
    troca(QStringLiteral("<numero pedido>"), [&] {
        return umValor(QStringLiteral("SELECT P.NUMERO_PEDIDO FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN VELDA_VEN.PEDIDO P "
                                      "ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO "
                                      "ORDER BY P.SEQUENCIAL_PEDIDO"));
    });
    troca(QStringLiteral("<codigo cliente>"), [&] { return Texto(q, "CODIGO_CLIENTE"); });
    troca(QStringLiteral("<codigo agente>"), [&] { return Texto(q, "CODIGO_REPRESENTANTE"); });
    ObservacaoValorAbatimento = false;
    // Becomes true as soon as the marker was found and replaced, even by empty text. The callers
    // then leave the abatement out of its own field on the slip.
    ObservacaoValorAbatimento = troca(QStringLiteral("<valor abatimento>"), [&] {
        const double abatimento = Numero(q, "DESCONTO_ABATIMENTO");
        // The sentence is written only for option 0, the face value. The other options ask the
        // database for an amount already worked out as open or updated.
        if (flag == 1)
            return abatimento > 0 && OpcaoValor == 0
                       ? QStringLiteral(" Conceder Abatimento de R$") + Formata(QStringLiteral(",0.00"), abatimento) +
                             QStringLiteral(" sobre o Valor do Título")
                       : QString();
        return Formata(QStringLiteral(",0.00"), abatimento);
    });
    troca(QStringLiteral("<valor_multa>"), [&] { return numero("VALOR_MULTA"); });
    ObservacaoDiasProtesto = 0;
    if (troca(QStringLiteral("<dias protesto>"), [&] {
            const int dias = Inteiro(q, "DIAS_PROTESTO");
            if (flag == 1)
                return dias > 0 ? QStringLiteral("Sujeito a Protesto após ") + QString::number(dias) +
                                      QStringLiteral(" dias do Vencimento")
                                : QString();
            return QString::number(dias);
        }))
        ObservacaoDiasProtesto = 1;
    troca(QStringLiteral("<valor multa>"), [&] { return numero("VALOR_MULTA"); });
    troca(QStringLiteral("<multa>"), [&] { return numero("MULTA"); });
    troca(QStringLiteral("<percentual multa>"), [&] { return numero("MULTA"); });
    troca(QStringLiteral("<valor mora diaria>"), [&] { return numero("MORA_DIARIA"); });
    troca(QStringLiteral("<percentual mora diaria>"), [&] { return numero("PERCENTUAL_MORA_DIARIA"); });
    troca(QStringLiteral("<valor desconto>"), [&] { return numero("VALOR_DESCONTO"); });
    troca(QStringLiteral("<percentual desconto>"), [&] { return numero("DESCONTO"); });
    troca(QStringLiteral("<data desconto>"), [&] { return data("DATA_DESCONTO"); });
    troca(QStringLiteral("<data protesto>"), [&] { return Texto(q, "DATA_PROTESTO"); });
    return texto;
}

// Produces exactly eight lines of at most 70 characters, since GravaBoletoGerado has eight line
// columns to fill. The bank's text is split into sentences; only when it is blank are the
// individual instructions used.
QStringList TF_eDocImpressaoBoleto::LinhasInstrucao(const QString& observacao, const QStringList& instrucoes) {
    QStringList linhas;
    if (!observacao.trimmed().isEmpty()) {
        QString texto = observacao;
        // Line breaks are removed first, so the full stops alone decide where a stored line ends.
        texto.remove(QLatin1Char('\r'));
        texto.remove(QLatin1Char('\n'));
        // A sentence ends at a "." that is not inside an amount ("R$1.234,56").
        auto fimFrase = [&texto]() -> int {
            for (int i = 0; i < texto.size(); ++i) {
                if (texto[i] != QLatin1Char('.')) continue;
                // In "Multa de R$1.234,56. Nao receber" the first point has digits on both sides
                // and is skipped. The point after 56 is followed by a space and ends the sentence,
                // so the first line is "Multa de R$1.234,56." and "Nao receber" remains.
                const bool entreDigitos = i > 0 && i + 1 < texto.size() && texto[i - 1].isDigit() && texto[i + 1].isDigit();
                if (!entreDigitos) return i;
            }
            return -1;
        };
        while (linhas.size() < 8) {
            const int fim = fimFrase();
            if (fim < 0) break;
            // A sentence gets one line and is cut at 70 characters; what exceeds that does not
            // move to the next line. The text is removed up to and including the point, so each
            // pass shortens it and the loop ends.
            linhas << texto.left(fim + 1).trimmed().left(70);
            texto.remove(0, fim + 1);
        }
        // What follows the last sentence fills the next free lines.
        QString resto = texto.trimmed();
        // Unlike the sentences, this last piece wraps: 100 characters without a full stop give one
        // line of 70 and one of 30. Text beyond the eighth line is left out.
        while (!resto.isEmpty() && linhas.size() < 8) {
            linhas << resto.left(70).trimmed();
            resto = resto.mid(70).trimmed();
        }
    } else {
        for (int i = 0; i < instrucoes.size() && linhas.size() < 8; ++i) linhas << instrucoes[i].left(70);
    }
    while (linhas.size() < 8) linhas << QString();
    return linhas;
}

// Translates the current title into the fields of gbBoleto. It relies on Codigo_Banco,
// Banco_Correspondente, NumeroBoletoTitulo and the opened Q_AgenciaBoleto, Q_DadosCedente and
// parameter queries, so GerarBoleto calls it only after those are ready. Several fields get a
// general value first and a bank or method specific one later, which makes the order of the blocks
// part of the result.
void TF_eDocImpressaoBoleto::PreencheBoleto(int OpcaoValor, QString& localPagamento, QStringList& linhas) {
    data::Query& t = Q_Impressao_Boleto_Laser;
    cobranca::TgbTitulo& g = gbBoleto;
    // A fresh component per title: nothing of the previous title (guarantor, contract, cedente, species)
    // may reach this slip.
    g.RestauraProjeto();
    // Starting value. The METODO_ branches below may change it, and the species of the portfolio,
    // applied last, overrides both.
    g.EspecieDocumento = cobranca::edRecibo;
    const int banco = Codigo_Banco;
    const bool temCorrespondente = Banco_Correspondente.isValid() && !Banco_Correspondente.isNull();
    const QString correspondente = temCorrespondente ? QString::number(Banco_Correspondente.toLongLong()) : QString();
    const bool registrada = Inteiro(t, "COBRANCA_REGISTRADA") == 1;
    // Reads the issuing company and gives empty text when it was not found, so the slip can still
    // be filled.
    auto ced = [this](const char* c) { return Q_DadosCedente.IsEmpty() ? QString() : Texto(Q_DadosCedente, c); };
    const QString& metodo = Metodo_Faturamento;
    cobranca::TgbContaBancaria& conta = g.Cedente.ContaBancaria;

    if (!Nulo(t, "LOCAL_PAGAMENTO"))
        g.LocalPagamento = Texto(t, "LOCAL_PAGAMENTO");
    else
        g.LocalPagamento = banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ") : Texto(t, "CIDADE");
    g.Cedente.LinhaDigitavelRecibPagador = Texto(t, "LINHA_DIGITAVEL_RECIB_PAGADOR");
    g.DataVencimento = Data(t, "DATA_VENCIMENTO");
    g.DataJuliana = Texto(t, "VENCIMENTO_JULIANO");
    g.Parcela = Texto(t, "PARCELA");
    g.TipoIdentificadorBoleto = Inteiro(t, "TIPO_IDENTIFICADOR_BOLETO");
    g.CobrancaRegistrada = Inteiro(t, "COBRANCA_REGISTRADA");
    // Slips of banks 107 and 741 are issued under bank code 237. Tests on the local variable banco
    // still see the original code, while tests on conta.Banco.Codigo see the replaced one.
    conta.Banco.Codigo = banco == 107 || banco == 741 ? QStringLiteral("237") : QString::number(banco);
    g.Cedente.Nome = Texto(t, "NOME_CEDENTE").isEmpty() ? ced("CEDENTE") : Texto(t, "NOME_CEDENTE");
    // The slip names the title's company as its beneficiary, with its CNPJ; bank 604's slips name their
    // own beneficiary.
    if (banco == 604) {
        g.Cedente.Nome = Texto(t, "NOME_BENEFICIARIO");
        cobranca::BeneficiarioEmpresa(g.Cedente, QString(), QString());
    } else {
        cobranca::BeneficiarioEmpresa(g.Cedente, ced("CEDENTE"), ced("CGC"));
    }
    if (Inteiro(t, "IMPRIME_ENDERECO_CEDENTE") == 1) g.Cedente.EnderecoCedente = Texto(t, "ENDERECO_CEDENTE");
    g.Cedente.IdentificacaoEmpresa = Texto(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
    g.Cedente.CodigoEmpresaBanco = Texto(t, "CODIGO_EMPRESA_BANCO");
    const QString codigoCedente = Texto(t, "CODIGO_CEDENTE");
    // The code is reduced to its digits and then padded with zeros through a number format, so
    // "12.345-6" becomes 000123456 under the nine-digit mask.
    const double codigoNumero = Digitos(codigoCedente).toDouble();
    if (banco == 707) {
        g.Cedente.CodigoCedente = Formata(QStringLiteral("000000000"), Digitos(Texto(t, "CODIGO_CEDENTE_DAYCOVAL")).toDouble());
        g.Cedente.DigitoCodigoCedente = Texto(t, "DIGITO_CEDENTE_DAYCOVAL");
        g.Cedente.CodigoConvenio = Texto(t, "OPERACAO_DAYCOVAL");
    } else if (banco == 224) {
        g.Cedente.CodigoCedente = Formata(QStringLiteral("000000000"), codigoNumero);
        g.Cedente.DigitoCodigoCedente = Texto(t, "DIGITO_CEDENTE");
        g.Cedente.CodigoConvenio = Texto(t, "OPERACAO_DAYCOVAL");
    } else if (banco == 33 && codigoCedente.size() < 8) {
        // Bank 33 uses a seven-digit mask for codes shorter than eight characters: "12345" becomes
        // 0012345. Longer codes of that bank take the nine-digit branch below.
        g.Cedente.CodigoCedente = Formata(QStringLiteral("0000000"), codigoNumero);
        g.Cedente.DigitoCodigoCedente = Texto(t, "DIGITO_CEDENTE");
        g.Cedente.CodigoConvenio = Texto(t, "CODIGO_EMPRESA_BANCO");
    } else {
        g.Cedente.CodigoCedente = Formata(QStringLiteral("000000000"), codigoNumero);
        g.Cedente.DigitoCodigoCedente = Texto(t, "DIGITO_CEDENTE");
        g.Cedente.CodigoConvenio = Texto(t, "CODIGO_EMPRESA_BANCO");
    }
    // The length is measured on the stored code, since the padded one above always has at least
    // nine digits for bank 104.
    g.Cedente.Cedente7posicoes = banco == 104 && codigoCedente.size() == 7;
    conta.NumeroConta = Texto(t, "CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = Texto(t, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = Texto(t, "TIPO_CONTA");
    conta.BancoCorrespondente = correspondente;
    conta.UsoBanco = Texto(t, "USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = Inteiro(t, "IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = Texto(t, "CIP");
    conta.NossoNumeroRegraPadrao = Inteiro(t, "NOSSO_NUMERO_REGRA_PADRAO");
    conta.BoletoResponsabilidade = Nulo(t, "BOLETO_RESPONSABILIDADE") ? QStringLiteral("B") : Texto(t, "BOLETO_RESPONSABILIDADE");
    g.AceiteDocumento = Texto(t, "ACEITE_COBRANCA") == QLatin1String("S") ? cobranca::adSim : cobranca::adNao;
    // Replaces the agreement code chosen in the branches above for these two banks, so it must
    // stay after them.
    if (banco == 246 || banco == 643) g.Cedente.CodigoConvenio = Texto(t, "CODIGO_CONVENIO_PAGAMENTO");
    if (banco == 453) {
        // The contract is cut out of fixed positions. From "00001234567890" the type is 12, the
        // number 3456789 and the digit 0. A shorter identification simply leaves the later parts
        // empty.
        const QString id = Texto(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
    if (correspondente == QLatin1String("320")) {
        // With correspondent 320 the issuing company's name, document and address are written in
        // full. This replaces the beneficiary details set earlier for the same fields.
        g.Cedente.RazaoSocial = ced("CEDENTE");
        g.Cedente.NumeroCPFCGC = Numero15Digitos(ced("CGC"));
        g.Cedente.Endereco.Rua = ced("ENDERECO");
        g.Cedente.Endereco.CEP = ced("CEP").left(8);
        g.Cedente.Endereco.Bairro = ced("BAIRRO");
        g.Cedente.Endereco.Cidade = ced("CIDADE");
        g.Cedente.Endereco.Estado = ced("UF").left(2);
    }
    if (conta.Banco.Codigo == QLatin1String("399") && !registrada) {
        // Bank 399 without registered collection prints the address of the company that holds the
        // account, which may differ from the issuing company's.
        g.Cedente.Endereco.Rua = Texto(t, "ENDERECO_CEDENTE");
        g.Cedente.Endereco.Complemento = Texto(t, "COMPLEMENTO_CEDENTE");
    }
    data::Query& agencia = Q_AgenciaBoleto;
    if (!agencia.IsEmpty()) {
        conta.CodigoAgencia = Texto(agencia, "CODIGO_AGENCIA_DEFAULT");
        conta.DigitoAgencia = Texto(agencia, "DIGITO_AGENCIA_DEFAULT");
        conta.CodigoAgenciaCorrespondente = Texto(agencia, "CODIGO_AGENCIA_CORRESPONDENTE");
        conta.DigitoAgenciaCorrespondente = Texto(agencia, "DIGITO_AGENCIA_CORRESPONDENTE");
        conta.NumeroContaCorrespondente = Texto(agencia, "NUMERO_CONTA_CORRESPONDENTE");
        conta.DigitoContaCorrespondente = Texto(agencia, "DIGITO_CONTA_CORRESPONDENTE");
        conta.PostoAgencia = Texto(agencia, "POSTO_AGENCIA");
    }
    // Kept on the form because gbBoleto is reset for the next title, while these values remain
    // readable from outside it.
    V_PostoAgencia = conta.PostoAgencia;
    // Six parts in a fixed order, separated by a bar. A missing value leaves its place empty, so
    // with no correspondent the text still has five bars and the positions keep their meaning.
    V_DadosAgenciaBoleto = QStringList{conta.CodigoAgencia, conta.DigitoAgencia, conta.CodigoAgenciaCorrespondente,
                                       conta.DigitoAgenciaCorrespondente, conta.NumeroContaCorrespondente,
                                       conta.DigitoContaCorrespondente}
                               .join(QLatin1Char('|'));
    g.DataDocumento = Data(t, "DATA_EMISSAO");
    g.NumeroDocumento = NomeArquivoValido(Texto(t, "NUMERO_TITULO"));
    g.DataProcessamento = RelogioLocal ? RelogioLocal() : rtl::AgoraLocal();
    // The number must have been drawn before this method runs; GerarBoleto does so immediately
    // before.
    g.NossoNumero = NumeroBoletoTitulo;
    g.Carteira = CarteiraBoleto(t, banco, Metodo_Faturamento);
    const double valor = Numero(t, "VALOR");
    g.ValorDocumento = valor;
    // With option 2 the amount already includes what is due up to the base date. Discount and
    // daily interest are left unset, so that they are not applied to it a second time.
    if (OpcaoValor != 2) {
        // These methods put the discount in the abatement field, and only METODO_E gives it a
        // date. The other methods use the discount field together with its limit date.
        if (metodo == QLatin1String("METODO_C") || metodo == QLatin1String("METODO_H") || metodo == QLatin1String("METODO_E")) {
            g.ValorAbatimento = Numero(t, "VALOR_DESCONTO");
            if (metodo == QLatin1String("METODO_E")) g.DataAbatimento = Data(t, "DATA_DESCONTO");
        } else {
            g.DataDesconto = Data(t, "DATA_DESCONTO");
            g.ValorDesconto = Numero(t, "VALOR_DESCONTO");
        }
        // Under METODO_C the column is a percentage per day: 1000.00 with 0.2 gives 2.00 a day.
        // Otherwise the column already holds the amount.
        g.ValorMoraJuros = Calculo_Mora != QLatin1String("METODO_C") ? Numero(t, "MORA_DIARIA")
                                                                      : valor * Numero(t, "MORA_DIARIA") / 100;
    }

    // Instruction text.
    g.Instrucoes.clear();
    g.GeraObsevacaoPadraoVariaveis = 0;
    Q_Observacao_Banco.Close();
    // The text is looked up for the correspondent bank when there is one. The account parameter
    // remains the title's own account, so a text set on that account still takes precedence.
    Q_Observacao_Banco.ParamByName(QStringLiteral("BANCO"))
        ->SetValue(temCorrespondente ? QVariant(Banco_Correspondente.toDouble()) : QVariant(Codigo_Banco));
    Q_Observacao_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetValue(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    Q_Observacao_Banco.Open();
    bool observacao = false;
    // Cleared before the lookup, because a bank without a text would otherwise keep the sentence
    // and flags of the previous title.
    ObservacaoSubstituida.clear();
    ObservacaoValorAbatimento = false;
    ObservacaoDiasProtesto = 0;
    QString bruta;
    if (!Q_Observacao_Banco.IsEmpty() && !Nulo(Q_Observacao_Banco, "OBSERVACAO_BOLETO")) {
        bruta = Texto(Q_Observacao_Banco, "OBSERVACAO_BOLETO");
        // A blank line sets the bank's text apart, except with correspondent 320.
        if (correspondente != QLatin1String("320")) g.Instrucoes << QStringLiteral("  ");
        g.GeraObsevacaoPadraoVariaveis = Inteiro(Q_Observacao_Banco, "GERAR_OBS_PADRAO_VARIAVEIS");
        ObservacaoSubstituida = ObservacaoComMarcadores(bruta, g.GeraObsevacaoPadraoVariaveis, OpcaoValor);
        g.Instrucoes << ObservacaoSubstituida;
        observacao = true;
    }
    // Holds the text as registered, with its markers still in place, whereas ObservacaoSubstituida
    // holds the version printed for this title.
    V_ObservacaoBoleto = bruta;
    const QString multa = rtl::FloatToStr(Numero(t, "MULTA"));
    if (metodo == QLatin1String("METODO_B") && Inteiro(t, "EMPRESA_LOCAL") == 1) {
        // The protest period depends on the amount, compared at two decimals: 300.01 gets 05 days
        // and 300.00 still gets 20.
        g.Instrucoes << QStringLiteral("  ")
                     << (ComparaDecimais(2, valor, 300) > 0 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                                            : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                     << QStringLiteral("  ") << QStringLiteral("C.N.P.J./CEDENTE - ") + ced("CGC") << QStringLiteral("  ");
        if (!observacao) g.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
        g.Instrucoes << QStringLiteral("(") + Texto(t, "CODIGO_CLIENTE_REPRESENTANTE") + QStringLiteral(") (NF: ") +
                            Texto(t, "NOTA_SAIDA") + QStringLiteral(")");
    } else if (metodo == QLatin1String("METODO_E") && !observacao) {
        // These fixed METODO_E sentences are used only when neither bank nor account supplies a
        // text. Bank 453 is tested first and correspondent 320 receives none of them. The sentence
        // about the charge after the due date is left out for option 2, whose amount is already
        // updated.
        if (banco == 453) {
            g.EspecieDocumento = cobranca::edFatura;
            if (OpcaoValor != 2) g.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
            g.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (correspondente != QLatin1String("320")) {
            g.EspecieDocumento = cobranca::edFatura;
            if (banco != 1) {
                if (OpcaoValor != 2) g.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
                g.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
                if (ObservacaoDiasProtesto == 0) g.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (metodo == QLatin1String("METODO_H") && banco == 107) {
        g.EspecieDocumento = cobranca::edFatura;
        if (OpcaoValor != 2)
            g.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") +
                                Formata(QStringLiteral(",0.00"), valor * Numero(t, "MULTA")) +
                                QStringLiteral(" diários, referentes a mora.");
        g.Instrucoes << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    // Added whatever the method, as the slip then holds an amount that is valid only up to the
    // date printed as its due date.
    if (OpcaoValor == 2)
        g.Instrucoes << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
                     << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    // Species from the portfolio.
    const QString especie = Texto(t, "ESPECIE_BOLETO").trimmed();
    // Comes after the method branches, so a portfolio marked DM or DMI prevails over them. Any
    // other value leaves the species as set so far.
    if (especie == QLatin1String("DM"))
        g.EspecieDocumento = cobranca::edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        g.EspecieDocumento = cobranca::edDuplicataMercantialIndicacao;
    // Payer and guarantor.
    g.Sacado.Nome = Texto(t, "NOME_CLIENTE");
    // Persons keep the document as stored, without its punctuation. Everything else is treated as
    // a company, whose number goes through Numero15Digitos first.
    if (Texto(t, "TIPO_INSCRICAO") == QLatin1String("F")) {
        g.Sacado.TipoInscricao = cobranca::tiPessoaFisica;
        g.Sacado.NumeroCPFCGC = Texto(t, "CNPJ_CLIENTE");
    } else {
        g.Sacado.TipoInscricao = cobranca::tiPessoaJuridica;
        g.Sacado.NumeroCPFCGC = Numero15Digitos(Texto(t, "CNPJ_CLIENTE"));
    }
    g.Sacado.Endereco.Rua = Texto(t, "ENDERECO");
    // The punctuation goes before the cut: "12345-678" becomes 12345678, while cutting first would
    // lose the last digit.
    g.Sacado.Endereco.CEP = Digitos(Texto(t, "CEP")).left(8);
    g.Sacado.Endereco.Bairro = Texto(t, "BAIRRO");
    g.Sacado.Endereco.Cidade = Texto(t, "CIDADE");
    g.Sacado.Endereco.Estado = Texto(t, "UF").left(2);
    // Needs the flag that ObservacaoComMarcadores has just set. When the printed text already
    // contains the abatement, its field stays at zero, so the payer does not find the same
    // reduction twice.
    const bool abatimento = !Q_Parametros.IsEmpty() && Inteiro(Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1 &&
                            !ObservacaoValorAbatimento;
    g.DescontoAbatimento = abatimento ? Numero(t, "DESCONTO_ABATIMENTO") : 0;
    // A correspondent bank always brings a guarantor onto the slip; otherwise the account's own
    // setting decides.
    if (temCorrespondente || Inteiro(t, "IMPRIME_SACADOR_AVALISTA") == 1) {
        g.SacadoAvalista.Nome = Texto(t, "SACADOR_AVALISTA");
        const QString digitos = Digitos(Texto(t, "SACADOR_AVALISTA_CNPJ"));
        // A missing document is written as fifteen zeros. A short one is filled up to fourteen
        // digits, so the eleven digits of a person get three zeros in front, and longer ones stay
        // untouched.
        g.SacadoAvalista.NumeroCPFCGC = digitos.isEmpty()
                                            ? QStringLiteral("000000000000000")
                                            : (digitos.size() < 14 ? QString(14 - digitos.size(), QLatin1Char('0')) + digitos : digitos);
    }
    if (!Q_ParametrosFinanceiro.IsEmpty())
        g.ImprimeComprovanteEntrega =
            Inteiro(Q_ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA") == 1 ? cobranca::aSim : cobranca::aNao;

    // Stored lines.
    localPagamento = g.LocalPagamento.left(70);
    // The stored lines come from the bank's text when there is one. The other instructions on the
    // slip then do not appear among these eight lines, but only when that text is blank.
    linhas = LinhasInstrucao(ObservacaoSubstituida, g.Instrucoes);
}

// Stores the PDF with its texts and commits. With ID_SERASA_PEFIN_ITEM set it updates that item
// and leaves the title alone; otherwise it inserts a new slip row, so earlier slips of the title
// remain, and writes the typed line to the title. It returns true or throws.
bool TF_eDocImpressaoBoleto::GravaBoletoGerado(const QString& arquivo, const QString& origem,
                                               const QStringList& mensagens, const QString& localPagamento,
                                               const QStringList& linhas, const QString& linhaDigitavel,
                                               const QString& justificativa, const QVariant& valor, double titulo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw rtl::Exception(QStringLiteral("Não foi possível ler o boleto ") + arquivo);
    // The whole file is read into memory before any SQL runs, so an unreadable file causes no
    // change in the database.
    const QByteArray pdf = f.readAll();
    // Only the file name is stored. The folder is a temporary one and its path would mean nothing
    // later.
    const QString nome = QFileInfo(arquivo).fileName();
    data::Query g(&Data_Base(), QStringLiteral("Q_GravaBoleto"));
    if (ID_SERASA_PEFIN_ITEM != 0) {
        g.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :PDF, NOME_ARQUIVO = :NOME, LINHA_DIGITAVEL = :LINHA,\n"
            "       LINHA_INSTRUCAO_1 = :L1, LINHA_INSTRUCAO_2 = :L2, LINHA_INSTRUCAO_3 = :L3, LINHA_INSTRUCAO_4 = :L4,\n"
            "       LINHA_INSTRUCAO_5 = :L5, LINHA_INSTRUCAO_6 = :L6, LINHA_INSTRUCAO_7 = :L7, LINHA_INSTRUCAO_8 = :L8,\n"
            "       LOCAL_PAGAMENTO = :LOCAL\n"
            " WHERE ID_SERASA_PEFIN_ITEM = :ITEM"));
        g.ParamByName(QStringLiteral("LINHA"))->SetAsString(linhaDigitavel);
        g.ParamByName(QStringLiteral("LOCAL"))->SetAsString(localPagamento);
        g.ParamByName(QStringLiteral("ITEM"))->SetAsFloat(ID_SERASA_PEFIN_ITEM);
    } else {
        g.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,\n"
            "       BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2,\n"
            "       LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7,\n"
            "       LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, JUSTIFICATIVA)\n"
            "VALUES (VELDA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :PDF, USER, SYSDATE, :ORIGEM, :VALOR,\n"
            "       :L1, :L2, :L3, :L4, :L5, :L6, :L7, :L8, :MENSAGEM, :JUSTIFICATIVA)"));
        // The inserted row has no column for the typed line; that goes to the title in the second
        // statement below. User and creation time are taken by the database itself.
        g.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        g.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origem);
        g.ParamByName(QStringLiteral("VALOR"))->SetValue(valor);
        g.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(mensagens.join(QStringLiteral("\r\n")));
        g.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(justificativa);
    }
    // The slip row and the title's line stand together: a failure between them leaves neither pending
    // (a caller's own transaction, when one is open, is the caller's to end).
    data::Database& db = Data_Base();
    // Rolls back whenever the method is left before the commit at its end. It is active only if no
    // transaction was open when it was created, and it must be created before the first ExecSQL to
    // notice that correctly.
    struct Desfaz {
        data::Database& db;
        bool ativo;
        ~Desfaz() {
            if (!ativo) return;
            try {
                if (db.Connection().inTransaction()) db.Rollback();
            } catch (...) {
            }
        }
    } desfaz{db, !db.InTransaction()};
    g.ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
    g.ParamByName(QStringLiteral("PDF"))->SetValue(pdf);
    // Parameters L1 to L8 exist in both statements, so this loop serves either one. Lines missing
    // from the list are stored as empty text.
    for (int i = 0; i < 8; ++i)
        g.ParamByName(QStringLiteral("L%1").arg(i + 1))->SetAsString(i < linhas.size() ? linhas[i] : QString());
    g.ExecSQL();
    if (ID_SERASA_PEFIN_ITEM == 0) {
        // The invoicing's note routines read the title's LINHA_DIGITAVEL: both columns carry the line.
        data::Query u(&Data_Base(), QStringLiteral("Q_LinhaDigitavel"));
        u.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA,\n"
                                       "       LINHA_DIGITAVEL = :LINHA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        u.ParamByName(QStringLiteral("LINHA"))->SetAsString(linhaDigitavel);
        u.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
        u.ExecSQL();
    }
    Data_Base().CommitAtOnce();
    // Disarms the rollback once the commit has gone through. Moved above the commit, it would
    // leave a failed commit without clean-up.
    desfaz.ativo = false;
    return true;
}

// Writes the newest stored slip of the title into the form's folder and returns its path. Slips
// created at the same moment are told apart by the higher id. An empty result means the title has
// no slip, which GerarBoleto takes as the signal to generate one.
QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    data::Query q(&Data_Base(), QStringLiteral("Q_CarregaBoleto"));
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 0000*/ BOLETO_IMPRESSO, NOME_ARQUIVO FROM VELDA_FIN.TITULO_RECEBER_BOLETO\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(SequencialTitulo);
    q.Open();
    if (q.IsEmpty()) return QString();
    // Only the base name of the stored name, made safe; the generated name when that leaves nothing.
    QString nome = QFileInfo(Texto(q, "NOME_ARQUIVO").trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // The stored name may include a Windows path. Backslashes were turned into slashes above, so
    // that "C:\pasta\Tit1.pdf" is reduced to "Tit1.pdf" on any system before the remaining
    // characters are checked.
    nome = NomeArquivoValido(nome).trimmed();
    // Covers names that are empty or would point at a folder. Title 123 at 15/03/2024 10:20:30 on
    // the server then gives "Tit12315032024102030.pdf".
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("Tit") + QString::number(qint64(SequencialTitulo)) +
               Digitos(DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))) + QStringLiteral(".pdf");
    const QString caminho = PastaArquivos() + QLatin1Char('/') + nome;
    QFile f(caminho);
    // A slip that exists but cannot be written back is an error, never "no slip".
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(q.FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->Value().toByteArray()) < 0)
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o boleto ") + nome);
    // Closed before the path is returned, so the contents are on disk when another program opens
    // the file.
    f.close();
    return caminho;
}

// Reprints or shows the stored slip without generating anything. False covers both a title without
// a slip and a failure on the way, as exceptions are caught here and not passed on.
bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const QString caminho = carregarBoleto(SequencialTitulo);
        if (caminho.isEmpty()) return false;
        return Entrega(caminho, Visualizar);
    } catch (const std::exception&) {
        return false;
    }
}

// Joins the slips into one PDF in the form's folder and opens or prints it. Any standard
// exception, including one from the lookup of the user, turns into false, which GerarBoleto
// returns as the result of its run.
bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos) {
    try {
        data::Query u(&Data_Base(), QStringLiteral("Q_ModoEmissao"));
        u.SQL().SetText(QStringLiteral("SELECT MODO_EMISSAO_DOCUMENTO_EDOC FROM VELDA_RH.FUNCIONARIO\n"
                                       " WHERE TRIM(USERNAME) = TRIM(USER)"));
        u.Open();
        // The employee is found through the database login. When there is no matching row the mode
        // is empty, and Imprimir alone decides.
        const QString modo = u.IsEmpty() ? QString() : Texto(u, "MODO_EMISSAO_DOCUMENTO_EDOC").trimmed();
        const QString juntado = JuntaPDFs(Boletos, QStringLiteral("Merge.pdf"), PastaArquivos());
        // Viewing wins when either the user's mode is V or Imprimir is 0. Printing needs both to
        // be otherwise.
        return Entrega(juntado, modo == QLatin1String("V") || Imprimir == 0);
    } catch (const std::exception&) {
        return false;
    }
}

// Shorter form for slips already in the database: the empty path makes the full version fetch the
// stored file.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

// Builds and sends the e-mail for one slip. True means either that it was handed over successfully
// or that there was nothing to do, for instance with sending switched off or no configuration
// found. False means that notificar reported failure or that an address was missing and the
// warning has just been logged.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho,
                                                         bool Enviar) {
    // 1, 2.
    if (!Enviar) return true;
    const QVariant envia = BuscaValorCampo(QStringLiteral("VELDA_FIN.PARAMETROS"), QStringLiteral("ENVIAR_EMAIL_BOLETO"),
                                           QStringLiteral("CODIGO_EMPRESA"),
                                           BuscaValorCampo(QStringLiteral("VELDA_FIN.TITULO_RECEBER"),
                                                           QStringLiteral("CODIGO_EMPRESA"),
                                                           QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo));
    // A missing parameter row or a null setting counts as switched off, and the caller sees it as
    // success.
    if (!envia.isValid() || envia.isNull() || envia.toInt() != 1) return true;
    // 3.
    qryDadosEmail.Close();
    qryDadosEmail.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    qryDadosEmail.Open();
    if (qryDadosEmail.IsEmpty()) {
        // With the manager open the notice goes to its log, so a run over many notes is not
        // interrupted by dialogs. The slip itself is already stored, so a missing configuration
        // does not count as a failure.
        if (F_eDoc) {
            LogGerenciador(QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados."));
        } else {
            const QString texto = QStringLiteral("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
            if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(texto);
            ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        }
        return true;
    }
    data::Query& d = qryDadosEmail;
    qryEntidade.Close();
    qryEntidade.ParamByName(QStringLiteral("id_entidade"))->SetValue(d.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
    qryEntidade.Open();
    QStringList emails;
    for (qryEntidade.First(); !qryEntidade.Eof(); qryEntidade.Next()) emails << Texto(qryEntidade, "EMAIL");
    // One message goes to all finance addresses of the customer, separated by semicolons. With no
    // address on file the text is empty, which is tested before sending.
    const QString destinatarios = emails.join(QLatin1Char(';'));
    const QString remetente = Texto(d, "REMETENTE_DEFAULT");
    // 4.
    auto n = std::make_unique<TNotificacoes>();
    // Ties the notification to the title through table name and key, in addition to the addresses
    // and texts taken from the query.
    n->chave = SequencialTitulo;
    n->tabela = QStringLiteral("VELDA_FIN.TITULO_RECEBER");
    n->remetente = remetente;
    n->destinatario = destinatarios;
    n->assunto = Texto(d, "ASSUNTO");
    n->mensagem = Texto(d, "MENSAGEM");
    n->nome = Texto(d, "RAZAO_SOCIAL");
    n->codigoEmpresa = d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    n->idProcesso = d.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->Value();
    n->Entidade->idEntidade = d.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    // 5.
    TEntidade* e = n->Entidade;
    // The tags carry the values for placeholders in the message text. The pointer e leads into the
    // notification held by n, so it is used only up to the point where n is handed over to the
    // list.
    e->adicionarTag(QStringLiteral("<EMPRESA_CNPJ>"), Texto(d, "EMPRESA_CNPJ"));
    e->adicionarTag(QStringLiteral("<EMPRESA_RAZAO_SOCIAL>"), Texto(d, "EMPRESA_RAZAO_SOCIAL"));
    e->adicionarTag(QStringLiteral("<EMPRESA_ENDERECO>"), Texto(d, "EMPRESA_ENDERECO"));
    e->adicionarTag(QStringLiteral("<EMPRESA_CEP>"), Texto(d, "EMPRESA_CEP"));
    e->adicionarTag(QStringLiteral("<EMPRESA_UF>"), Texto(d, "EMPRESA_UF"));
    e->adicionarTag(QStringLiteral("<EMPRESA_CIDADE>"), Texto(d, "EMPRESA_CIDADE"));
    e->adicionarTag(QStringLiteral("<CLIENTE_CNPJ>"), Texto(d, "CLIENTE_CNPJ"));
    e->adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), Texto(d, "RAZAO_SOCIAL"));
    // The query reads no overdue, open or credit figures, so these tags are supplied with empty
    // values.
    for (const char* tag : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                            "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                            "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        e->adicionarTag(QString::fromLatin1(tag), QString());
    const QDateTime vencimento = Data(d, "DATA_VENCIMENTO");
    e->adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
                    vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    e->adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), Texto(d, "NOTA_SAIDA"));
    // 6.
    const QString arquivo = Caminho.isEmpty() ? carregarBoleto(SequencialTitulo) : Caminho;
    // The notification goes on without an attachment when the title has no slip. In that case the
    // attachment tag is not supplied either.
    if (!arquivo.isEmpty()) {
        auto anexo = std::make_unique<TAnexo>();
        const QString nome = QFileInfo(arquivo).fileName();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = arquivo;
        anexo->tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(arquivo);
        n->ListaAnexos.AddObject(nome, std::move(anexo));
        e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nome);
    }
    // 7.
    if (!destinatarios.isEmpty() && !remetente.trimmed().isEmpty()) {
        TListaNotificacoes lista;
        // Ownership passes to the list here; n is empty afterwards.
        lista.push_back(std::move(n));
        return TF_Notify::notificar(lista);
    }
    // 8.
    if (!AvisoEmailExibido && F_eDoc) {
        // Reached only when sender or recipients are missing. The note's number and series are
        // fetched just for the log text and stay empty when no matching note is found.
        data::Query nfe(&Data_Base(), QStringLiteral("Q_NFeTitulo"));
        nfe.SQL().SetText(QStringLiteral(
            "SELECT NF.NUMERO_DOCUMENTO, NF.SERIE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
            "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
            " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO AND N.SITUACAO = 'I' AND NF.SITUACAO = 'A'"));
        nfe.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(SequencialTitulo);
        nfe.Open();
        const QString numero = nfe.IsEmpty() ? QString() : Texto(nfe, "NUMERO_DOCUMENTO");
        const QString serie = nfe.IsEmpty() ? QString() : Texto(nfe, "SERIE");
        if (remetente.trimmed().isEmpty())
            LogGerenciador(QStringLiteral("É necessário informar o email do remetente(Processo Notificação 1) para a NFe ") +
                           numero + QStringLiteral(" série ") + serie);
        if (destinatarios.isEmpty())
            LogGerenciador(QStringLiteral("É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                                          "Entidade) para a NFe ") +
                           numero + QStringLiteral(" série ") + serie);
        // From here on, titles handled by the same form with a missing address return true without
        // logging again.
        AvisoEmailExibido = true;
        return false;
    }
    return true;
}

// Sets up the CobreBemX component for the current title and lets it print directly. It reads the
// same row, number and agency data that GerarBoleto prepared, but does not touch gbBoleto.
// GerarBoleto then goes on to the next title, so there is no stored PDF, no typed line on the
// title and no notification on this route.
void TF_eDocImpressaoBoleto::GerarBoletoCobreBemX() {
    data::Query& t = Q_Impressao_Boleto_Laser;
    // 1. ConfiguraContaCobreBemX
    if (Q_ParametrosFinanceiro.IsEmpty() || Nulo(Q_ParametrosFinanceiro, "CAMINHO_IMAGENS_COBREBEMX")) {
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw rtl::Exception(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro!"));
        ui::MessageDlg(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    QString CaminhoExe = Texto(Q_ParametrosFinanceiro, "CAMINHO_IMAGENS_COBREBEMX");
    // The image file name is appended to this path directly below, so the trailing backslash has
    // to be there.
    if (!CaminhoExe.endsWith(QLatin1Char('\\'))) CaminhoExe += QLatin1Char('\\');
    std::unique_ptr<cobranca::ContaCorrente> CobreBemX = cobranca::CriaCobreBemX(QStringLiteral("CobreBemX.ContaCorrente"));
    cobranca::ContaCorrente& c = *CobreBemX;
    const QString digitoAgencia = Texto(Q_AgenciaBoleto, "DIGITO_AGENCIA_DEFAULT");
    // The hyphen appears only with a check digit: agency 1234 with digit 5 gives "1234-5", and
    // without one plain "1234".
    c.CodigoAgencia = Texto(Q_AgenciaBoleto, "CODIGO_AGENCIA_DEFAULT") +
                      (digitoAgencia.trimmed().isEmpty() ? QString() : QStringLiteral("-") + digitoAgencia);
    c.NumeroContaCorrente = Texto(t, "CONTA_CORRENTE_DEFAULT") + QStringLiteral("-") + Texto(t, "DIGITO_CONTA_CORRENTE_DEFAULT");
    c.CodigoCedente = Texto(t, "CODIGO_CEDENTE_FORMATADO").trimmed();
    c.InicioNossoNumero = QStringLiteral("1");
    c.FimNossoNumero = QStringLiteral("4");
    c.ProximoNossoNumero = QStringLiteral("2");
    // The same replacement as in PreencheBoleto, where banks 107 and 741 use code 237. The
    // portfolio is still chosen by the original code.
    c.CodigoBanco = Codigo_Banco == 107 || Codigo_Banco == 741 ? QStringLiteral("237") : QString::number(Codigo_Banco);
    c.Carteira = CarteiraBoleto(t, Codigo_Banco, Metodo_Faturamento);
    c.CodigoConvenio = Texto(t, "CODIGO_EMPRESA_BANCO");
    c.Cedente7posicoes = Codigo_Banco == 104 && Texto(t, "CODIGO_CEDENTE").size() == 7;
    auto& email = c.PadroesBoleto.PadroesBoletoEmail;
    // The component never sends e-mail here; its login and image addresses are installation settings.
    email.SMTP.Servidor = QStringLiteral("localhost");
    email.SMTP.Porta = 25;
    email.SMTP.Usuario = LeConfiguracaoInstalacao("CORVANA_COBREBEMX_USUARIO", QStringLiteral("CobreBemX"),
                                                  QStringLiteral("Usuario"));
    email.SMTP.Senha = LeConfiguracaoInstalacao("CORVANA_COBREBEMX_SENHA", QStringLiteral("CobreBemX"),
                                                QStringLiteral("Senha"));
    email.URLImagensCodigoBarras = LeConfiguracaoInstalacao("CORVANA_COBREBEMX_URL_IMAGENS",
                                                            QStringLiteral("CobreBemX"), QStringLiteral("UrlImagens"));
    email.URLLogotipo = LeConfiguracaoInstalacao("CORVANA_COBREBEMX_URL_LOGOTIPO", QStringLiteral("CobreBemX"),
                                                 QStringLiteral("UrlLogotipo"));
    email.PadroesEmail.Assunto = QStringLiteral("Boleto de Cobrança");
    email.PadroesEmail.EmailFrom.Endereco = Texto(t, "EMAIL_FINANCEIRO");
    email.PadroesEmail.EmailFrom.Nome = Texto(t, "NOME_EMPRESA");
    email.PadroesEmail.FormaEnvio = 0;
    auto& impresso = c.PadroesBoleto.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = CaminhoExe;
    impresso.ArquivoLogotipo = CaminhoExe + QStringLiteral("BannerCBX.gif");
    impresso.MargemSuperior = 3;
    // 2. PreencheDocumentoCobreBemX
    c.DocumentosCobranca.Clear();
    // A bank may have its own HTML for the receipt part. The customised layout is chosen only when
    // that text exists, since the layout and the HTML belong together.
    const QString html = BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("HTML_BOLETO_COBREBEMX"),
                                         QStringLiteral("CODIGO_BANCO"), Codigo_Banco)
                             .toString();
    if (!html.isEmpty()) {
        impresso.LayoutBoleto = QStringLiteral("PadraoReciboPersonalizado");
        impresso.HTMLReciboPersonalizado = html;
    } else {
        impresso.LayoutBoleto = QStringLiteral("CarnetReciboTopo");
    }
    cobranca::DocumentoCobranca& d = c.DocumentosCobranca.Add();
    // Uses the number that the bank's setting selects, which is that of the order, the note or the
    // title, whereas PreencheBoleto always uses the title's number.
    d.NumeroDocumento = NomeArquivoValido(Texto(t, "NUMERO_DOCUMENTO"));
    d.NomeSacado = Texto(t, "NOME_CLIENTE");
    // The component has separate fields for the two kinds of document, so only the one that fits
    // the customer is filled.
    if (Texto(t, "TIPO_INSCRICAO") == QLatin1String("F"))
        d.CPFSacado = Texto(t, "CNPJ_CLIENTE");
    else
        d.CNPJSacado = Texto(t, "CNPJ_CLIENTE");
    d.EnderecoSacado = Texto(t, "ENDERECO");
    d.BairroSacado = Texto(t, "BAIRRO");
    d.CidadeSacado = Texto(t, "CIDADE");
    d.EstadoSacado = Texto(t, "UF");
    d.CepSacado = Texto(t, "CEP");
    // Document date and processing date are both the day of the run here, as text; a null due date
    // is left unset.
    const QString hoje = (RelogioLocal ? RelogioLocal() : rtl::AgoraLocal()).toString(QStringLiteral("dd/MM/yyyy"));
    d.DataDocumento = hoje;
    d.DataProcessamento = hoje;
    if (!Nulo(t, "DATA_VENCIMENTO")) d.DataVencimento = Data(t, "DATA_VENCIMENTO").toString(QStringLiteral("dd/MM/yyyy"));
    d.ValorDocumento = Numero(t, "VALOR");
    // The percentage stays for "METODO_C".
    if (Calculo_Mora == QLatin1String("METODO_C"))
        d.PercentualJurosDiaAtraso = Numero(t, "MORA_DIARIA");
    else
        d.ValorJurosDiaAtraso = Numero(t, "MORA_DIARIA");
    if (Calculo_Multa == QLatin1String("METODO_A"))
        d.PercentualMultaAtraso = Numero(t, "MULTA");
    else
        d.valorMultaAtraso = Numero(t, "MULTA");
    d.ValorOutrosAcrescimos = 0;
    c.PadroesBoleto.Demonstrativo.clear();
    const bool temCorrespondente = Banco_Correspondente.isValid() && !Banco_Correspondente.isNull();
    Q_Observacao_Banco.Close();
    // The same choice as in PreencheBoleto: the correspondent bank's text when there is one, with
    // the title's own account able to override it.
    Q_Observacao_Banco.ParamByName(QStringLiteral("BANCO"))
        ->SetValue(temCorrespondente ? QVariant(Banco_Correspondente.toDouble()) : QVariant(Codigo_Banco));
    Q_Observacao_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetValue(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
    Q_Observacao_Banco.Open();
    // Reset here because a bank without a text skips the call that would set it, and the value of
    // the previous title would then decide about the abatement below.
    ObservacaoValorAbatimento = false;
    QString instrucoes;
    if (!Q_Observacao_Banco.IsEmpty() && !Nulo(Q_Observacao_Banco, "OBSERVACAO_BOLETO"))
        instrucoes = ObservacaoComMarcadores(Texto(Q_Observacao_Banco, "OBSERVACAO_BOLETO"),
                                             Inteiro(Q_Observacao_Banco, "GERAR_OBS_PADRAO_VARIAVEIS"), 0);
    c.PadroesBoleto.InstrucoesCaixa = instrucoes;
    // Evaluated after the text was built, since replacing the abatement marker sets the flag
    // tested here. The reduction is thus given either in the text or as a discount.
    const bool abatimento = !Q_Parametros.IsEmpty() && Inteiro(Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1 &&
                            !ObservacaoValorAbatimento;
    d.ValorDesconto = abatimento ? Numero(t, "DESCONTO_ABATIMENTO") : 0;
    d.EnderecosEmailSacado.push_back({d.NomeSacado, QString()});
    d.ControleProcessamentoDocumento.Imprime = 0;
    d.ControleProcessamentoDocumento.EnviaEmail = 0;
    d.ControleProcessamentoDocumento.GravaRemessa = 0;
    d.NossoNumero = NumeroBoletoTitulo;
    // The component is asked to work out the check digit when the number is no longer than its
    // mask. With a mask of 10 characters, a number of 10 is completed, while one of 11 is taken as
    // already having its digit.
    d.CalculaDacNossoNumero = !d.NossoNumero.isEmpty() && d.NossoNumero.size() < c.MascaraNossoNumero().size() + 1;
    // 3.
    bool ok = false;
    // Rejects an empty number, one with characters other than digits, zero, and one too large for
    // 64 bits. The test stands before the print call, so nothing reaches the printer with such a
    // number.
    const qint64 nn = d.NossoNumero.toLongLong(&ok);
    if (d.NossoNumero.isEmpty() || !ok || nn == 0) Falha(QStringLiteral("Nosso Número em branco ou Inválido (") + d.NossoNumero + QStringLiteral(")"));
    // 4.
    c.ImprimeBoletosSemPreview();
}
