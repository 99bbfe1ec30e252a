/*
 * Builds XML traceability messages for the orders of a loading list, stores them and hands them to
 * a web service through a library loaded at run time. EnviaSafeTrace drives the work order by
 * order: query rows become a tree of TElementoSafeTrace nodes, the tree becomes text, the text is
 * saved and committed, and the transmission reads it back on a connection of its own. Boxes have
 * to be loaded before raw-material entries, because the production tables found on the boxes
 * select the entries. VELDA_VEN.SAFETRACE holds the list's state; a failure sets it to 'P', queues
 * a notice and reaches the caller as an exception.
 */
#include "integrations/traceability/U_SafeTrace.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "integrations/console/U_ConexaoPropria.h"
#include "integrations/monitoring/U_IntegracaoMonitoramento.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

// The cast picks out the program's own exceptions, whose text is already a QString; for others
// what() is decoded from the local 8-bit encoding. The catch blocks here go through this, so
// accented messages survive being wrapped in a new exception.
QString Mensagem(const std::exception& e) {
    const auto* r = dynamic_cast<const rtl::Exception*>(&e);
    return r ? r->Message() : QString::fromLocal8Bit(e.what());
}

// ---- Message objects -------------------------------------------------------------------------------

TElementoSafeTrace Texto(const QString& nome, const QString& valor) { return {nome, valor, false, {}}; }
// Numbers are kept as text from the start, so the serializer treats them just like the leaves made
// by Texto.
TElementoSafeTrace Numero(const QString& nome, qint64 valor) { return {nome, QString::number(valor), false, {}}; }
// The true flag makes the serializer look at the children and ignore the text. An object that gets
// no children is still written, as an empty element.
TElementoSafeTrace Objeto(const QString& nome) { return {nome, {}, true, {}}; }

// Looks at direct children only and returns the first with that name, or null. The pointer goes
// into the parent's own child list, so adding children to that same parent may leave it dangling.
// Callers here dereference it untested, which holds only because the named children are created
// beforehand in MontaRomaneioSafeTrace and CarregaDadosSafeTrace.
TElementoSafeTrace* Filho(TElementoSafeTrace& pai, const QString& nome) {
    for (auto& f : pai.filhos)
        if (f.nome == nome) return &f;
    return nullptr;
}

// A 64-bit integer member from a text of digits; anything else fails as the conversion does.
qint64 Inteiro64(const QString& texto) {
    // Surrounding blanks are accepted, so " 42 " gives 42. An empty text, "12a" or a value beyond
    // 64 bits leaves ok false and throws, which is why callers with an optional number pass "0" in
    // place of an empty text.
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok) throw rtl::Exception(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return v;
}

// Drops the punctuation of a formatted registration number: "12.345.678/0001-90" becomes
// "12345678000190". A text without digits gives an empty string, which Inteiro64 would reject, so
// callers test for it first.
QString Digitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

// Weights as '9G990D000' with "." as decimal and "," as group separator.
QString Peso(const data::Field* campo) {
    // A null weight becomes an empty element rather than "0.000", keeping "not weighed" apart from
    // "weighs nothing".
    if (campo->IsNull()) return {};
    // This is a copy of the global settings, so changing the separators here leaves the number
    // format of the rest of the program alone. With them 1234.5 gives "1,234.500" and 0.5 gives
    // "0.500", whatever the user's locale.
    rtl::TFormatSettings f = rtl::FormatSettings();
    f.DecimalSeparator = u'.';
    f.ThousandSeparator = u',';
    return rtl::FormatFloat(QStringLiteral("#,##0.000"), campo->AsFloat(), f).trimmed();
}

// The parentheses make the suffix follow a null date too, so the result is never empty: null gives
// " UTC". The "inter" date of the boxes is put together differently and stays empty for null.
QString DataUtc(const data::Field* campo, const QString& formato) {
    return (campo->IsNull() ? QString() : campo->AsDateTime().toString(formato)) + QStringLiteral(" UTC");
}

// In Qt formats the case matters: MM is the month and mm the minutes, and HH without an AM/PM mark
// counts 24 hours.
const QString kDataHora = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kData = QStringLiteral("yyyy-MM-dd");

// ---- Configuration ---------------------------------------------------------------------------------

struct TConfiguracao {
    // The defaults describe a company that does not send, which is what LeConfiguracao returns
    // when the company has no parameter row.
    bool integra = false;
    QString url, usuario, senha, destinatario;
    // Key of the notice template in VELDA.AUTO_TEXTO. It is the one setting EnviaSafeTrace does
    // not check before sending.
    double idAutoTexto = 0;
};

// Reads the company's settings once per send. The texts are trimmed so that a value made of blanks
// counts as missing in the checks of EnviaSafeTrace.
TConfiguracao LeConfiguracao(int empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT NVL(INTEGRA_SAFE_TRACE, 0) INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE,\n"
        "       DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    Q.Open();
    TConfiguracao c;
    if (Q.IsEmpty()) return c;
    // Only the value 1 switches the integration on; NVL turns a null into 0, which means off.
    c.integra = Q.FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() == 1;
    c.url = Q.FieldByName(QStringLiteral("URL_SAFE_TRACE"))->AsString().trimmed();
    c.usuario = Q.FieldByName(QStringLiteral("USUARIO_SAFE_TRACE"))->AsString().trimmed();
    c.senha = Q.FieldByName(QStringLiteral("SENHA_SAFE_TRACE"))->AsString().trimmed();
    c.destinatario = Q.FieldByName(QStringLiteral("DESTINATARIO_SAFE_TRACE"))->AsString().trimmed();
    c.idAutoTexto = Q.FieldByName(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE"))->AsFloat();
    return c;
}

// The orders of a loading list (pedido 0) or one of them, of a company that sends, whose customer's
// group takes part.
void AbrePedidos(data::Query& Q, double romaneio, double pedido) {
    // DECODE makes one statement serve both uses: with order 0 each row is compared with its own
    // number and passes, with order 812 only that order does. A customer takes part when some
    // customer with the same head-office number, or its own number where there is no head office,
    // has ATIVO_SAFE_TRACE = 1, so a branch whose own flag is off is still picked up through its
    // group.
    Q.SQL().Add(QStringLiteral(
        "SELECT PD.SEQUENCIAL_PEDIDO, PA.DESTINATARIO_SAFE_TRACE, E.SIF, COUNT(*) OVER () QTDE_REG\n"
        "  FROM VELDA_VEN.PEDIDO PD\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
        "  JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = PD.CODIGO_EMPRESA\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PD.CODIGO_EMPRESA\n"
        " WHERE NVL(PA.INTEGRA_SAFE_TRACE, 0) = 1\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE G\n"
        "                WHERE NVL(G.CGC_MATRIZ, G.CGC) = NVL(C.CGC_MATRIZ, C.CGC) AND G.ATIVO_SAFE_TRACE = 1)\n"
        "   AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND PD.SEQUENCIAL_PEDIDO = DECODE(:SEQUENCIAL_PEDIDO, 0, PD.SEQUENCIAL_PEDIDO, :SEQUENCIAL_PEDIDO)\n"
        " ORDER BY PD.SEQUENCIAL_PEDIDO"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q.Open();
}

// ---- Raw-material entries --------------------------------------------------------------------------

// The database link of the plant an order's received lots came from; empty when there is none. Only a
// plain name the installation configured is taken: it goes into the statement's text.
QString LinkPedido(double pedido) {
    // A link name cannot be a bind variable in Oracle, so it has to become part of the statement
    // text, and its form is checked first. When the lots came from several plants with links, only
    // the first in alphabetical order is used.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT DISTINCT U.DBLINK FROM VELDA.UNIDADE U\n"
        "  JOIN VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR ON CIR.CODIGO_EMPRESA_ORIGEM = U.CODIGO_EMPRESA\n"
        " WHERE CIR.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND U.DBLINK IS NOT NULL\n"
        " ORDER BY U.DBLINK"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q.Open();
    if (Q.IsEmpty()) return {};
    const QString link = Q.Fields(0)->AsString().trimmed();
    // The name must start with a letter and go on with letters, digits, underscore, dollar, hash
    // or dot. Blanks, quotes, semicolons and "@" are refused; the "@" is put in front by
    // CarregaEntradas. Being static, the pattern is compiled once.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#.]*$"));
    // The name goes into the statement: a plain identifier only.
    if (!nome.match(link).hasMatch())
        throw rtl::Exception(QStringLiteral("Link de banco de dados \"%1\" inválido.").arg(link));
    return link;
}

// The columns every part gives, over the aliases it names.
QString Colunas(const QString& numeroPedido, const QString& desossa, const QString& sifDesossa, const QString& lk) {
    // The parts are joined with UNION ALL, which matches columns by position, so they all take
    // their list from here. Each FROM clause must supply the aliases used: Q, RA, CP, QC, LA, OC,
    // PRR, ET, CD, E and F, besides the two passed in. The subselects use MAX so that a purchase
    // with three receipts still gives one row instead of three. DECODE treats two nulls as equal,
    // so a property without a CNPJ takes the name of its entity. The four-argument arg() fills the
    // marks in one pass.
    return QStringLiteral(
               "SELECT %1 NUMERO_PEDIDO, LA.DATA_ABATE, LA.SEQUENCIA LOTE_ABATE, RA.SEQUENCIA_ABATE, RA.SEXO,\n"
               "       Q.BANDA, RA.NUMERO_DENTES, QC.DESCRICAO ACABAMENTO, DECODE(Q.BANDA, 1, CP.PESO1, CP.PESO2) PESO_CARCACA,\n"
               "       %2.DATA_MOVIMENTO DATA_DESOSSA, %2.ID_PESAGEM_DESOSSA LOTE_DESOSSA, F.DESCRICAO NOME_QUARTO,\n"
               "       E.SIF, E.RAZAO_SOCIAL, E.CGC, E.UF, E.CIDADE, PRR.DESCRICAO NOME_PROPRIEDADE,\n"
               "       DECODE(PRR.CNPJ_PROPRIEDADE, NULL, ET.NOME, PRR.DESCRICAO) RAZAO_SOCIAL_PROPRIEDADE,\n"
               "       NVL(PRR.CNPJ_PROPRIEDADE, ET.CPF_CNPJ) CNPJ_PROPRIEDADE, CD.UF UF_PROPRIEDADE, PRR.NIRF,\n"
               "       CD.DESCRICAO MUNICIPIO_PROPRIEDADE, CD.LATITUDE, CD.LONGITUDE, PRR.NUMERO_CAR, PRR.ID_PROPRIEDADE_RURAL,\n"
               "       (SELECT MAX(NFP.NUMERO_NOTA_FISCAL_PRODUTOR) FROM VELDA_PEC.NOTA_FISCAL_PRODUTOR%4 NFP\n"
               "          JOIN VELDA_PEC.RECEBIMENTO_GADO%4 RG ON RG.ID_RECEBIMENTO_GADO = NFP.ID_RECEBIMENTO_GADO\n"
               "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) NF_PROPRIEDADE,\n"
               "       (SELECT MAX(G.NUMERO_GTA) FROM VELDA_PEC.GTA%4 G\n"
               "          JOIN VELDA_PEC.RECEBIMENTO_GADO%4 RG ON RG.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
               "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) GTA,\n"
               "       %3.CODIGO_SIF SIF_DESOSSA,\n"
               "       (SELECT MAX(GE.DESCRICAO) FROM VELDA_PEC.ITEM_RECEBIMENTO_GADO%4 IRG\n"
               "          JOIN VELDA_PEC.RECEBIMENTO_GADO%4 RG ON RG.ID_RECEBIMENTO_GADO = IRG.ID_RECEBIMENTO_GADO\n"
               "          JOIN VELDA_PEC.ESPECIE_GADO%4 EG ON EG.ID_ESPECIE_GADO = IRG.ID_ESPECIE_GADO\n"
               "          JOIN VELDA_PEC.GRUPO_ESPECIE%4 GE ON GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE\n"
               "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) TIPO_PROTEINA\n")
        .arg(numeroPedido, desossa, sifDesossa, lk);
}

// From the slaughter record on: the carcass, the slaughter lot, the cattle purchase and its property.
QString Abate(const QString& lk, const QString& entidade, bool externas) {
    // With outer joins, an owner whose postal code or city is not found still gives an entry, with
    // the city, state and coordinates empty. With inner joins such a row drops out.
    const QString outer = externas ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
    // lk is either empty or "@" plus the link name, and it follows each table name, so the whole
    // chain is read from one database. The caller's FROM clause must already have the alias Q with
    // ID_REGISTRO_ABATE. entidade is an SQL expression over PRR or OC, which are joined before it
    // is used.
    return QStringLiteral(
               "  JOIN VELDA_PEC.REGISTRO_ABATE%1 RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
               "  JOIN VELDA_PEC.CARCACA_PESAGEM%1 CP ON CP.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE\n"
               "  JOIN VELDA_PEC.QUALIDADE_CARCACA%1 QC ON QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
               "  JOIN VELDA_PEC.LOTE_ABATE%1 LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
               "  JOIN VELDA_PEC.ORDEM_COMPRA_GADO%1 OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO\n"
               "  JOIN VELDA_PEC.PROPRIEDADE_RURAL%1 PRR ON PRR.SEQUENCIAL_PROPRIEDADE_RURAL = OC.SEQUENCIAL_PROPRIEDADE_RURAL\n"
               "  JOIN VELDA_VEN.ENTIDADE%1 ET ON ET.ID_ENTIDADE = %2\n"
               "  %3 VELDA_FIN.CEP%1 CEP ON CEP.CEP = ET.CEP\n"
               "  %3 VELDA_FIN.CIDADE%1 CD ON CD.ID_CIDADE = CEP.CODIGO_CIDADE\n"
               "  JOIN VELDA_FIS.EMPRESA%1 E ON E.CODIGO_EMPRESA = RA.CODIGO_EMPRESA\n")
        .arg(lk, entidade, outer);
}

// Builds the inside of an IN list with one named parameter per table: 3 gives ":TABELA0, :TABELA1,
// :TABELA2". Zero gives an empty list, which is not valid SQL, so CarregaEntradas must not be
// called without tables. The names must agree with those CarregaEntradas binds.
QString Tabelas(int quantas) {
    QStringList p;
    for (int i = 0; i < quantas; ++i) p << QStringLiteral(":TABELA%1").arg(i);
    return p.join(QStringLiteral(", "));
}

// Direct boning: the production table's weighings of quarters with a slaughter record.
QString DesossaDireta(const QString& lk, int tabelas) {
    // Only the slaughter side, from REGISTRO_ABATE on, follows the link; production tables,
    // weighings and quarters are read from the local database in both variants. The owner is the
    // entity of the property, and the postal code and city are optional.
    return Colunas(QStringLiteral("TP.ID_TABELA_PCP"), QStringLiteral("PD"), QStringLiteral("LE"), lk) +
           QStringLiteral(
               "  FROM VELDA_PCP.TABELA_PCP TP\n"
               "  LEFT JOIN VELDA_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA\n"
               "  JOIN VELDA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP\n"
               "  JOIN VELDA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
               "  JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
               "  JOIN VELDA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n") +
           Abate(lk, QStringLiteral("PRR.ID_ENTIDADE"), true) +
           QStringLiteral(" WHERE TP.ID_TABELA_PCP IN (%1)\n").arg(Tabelas(tabelas));
}

// Secondary boning: the box's table weighed lots of a first boning, whose weighings were of quarters.
QString DesossaSecundaria(int tabelas) {
    // Goes one step further back than direct boning: the box's table leads to weighings without a
    // slaughter record, their lots (LCMENOR) name the table of the first boning, and that table's
    // weighings (PDCMENOR) lead to the quarters. The order number, boning date and S.I.F.
    // therefore come from the first boning, not from the box's own table. This part reads no link,
    // and takes the owner from the purchase.
    return Colunas(QStringLiteral("OPCMENOR.ID_TABELA_PCP"), QStringLiteral("PDCMENOR"), QStringLiteral("LCMENOR"), QString()) +
           QStringLiteral(
               "  FROM VELDA_PCP.TABELA_PCP TP\n"
               "  LEFT JOIN VELDA_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA\n"
               "  JOIN VELDA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP\n"
               "  JOIN VELDA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO AND PD.ID_REGISTRO_ABATE IS NULL\n"
               "  JOIN VELDA_PCP.LOTE_ENTRADA LCMENOR ON LCMENOR.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
               "  JOIN VELDA_VEN.PRODUTO PCMENOR ON PCMENOR.SEQUENCIAL_PRODUTO = LCMENOR.SEQUENCIAL_PRODUTO\n"
               "  JOIN VELDA_PCP.ORDEM_PRODUCAO OPCMENOR ON OPCMENOR.ID_TABELA_PCP = LCMENOR.ID_TABELA_PCP\n"
               "  JOIN VELDA_PEC.PESAGEM_DESOSSA PDCMENOR ON PDCMENOR.ID_ORDEM_PRODUCAO = OPCMENOR.ID_ORDEM_PRODUCAO\n"
               "  JOIN VELDA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = PDCMENOR.ID_LOTE_ENTRADA\n"
               "  JOIN VELDA_PCP.LOTE_ENTRADA LMP ON LMP.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n") +
           Abate(QString(), QStringLiteral("OC.ID_ENTIDADE_PROPRIETARIO"), false) +
           QStringLiteral(" WHERE TP.ID_TABELA_PCP IN (%1)\n").arg(Tabelas(tabelas));
}

// Fills the order's "entradas" with one entry per distinct row that lies behind the given
// production tables. The list must not be empty, and the order must already have the children
// "entradas" and "tipoProteina".
void CarregaEntradas(TElementoSafeTrace& pedido, const QList<double>& tabelas, double sequencialPedido) {
    const QString link = LinkPedido(sequencialPedido);
    // The local direct boning and the secondary boning are always asked for; the variant over the
    // link joins them only when the order's lots came from a plant that has one.
    QString sql = DesossaDireta(QString(), tabelas.size());
    if (!link.isEmpty()) sql += QStringLiteral("UNION ALL\n") + DesossaDireta(QLatin1Char('@') + link, tabelas.size());
    sql += QStringLiteral("UNION ALL\n") + DesossaSecundaria(tabelas.size());
    data::Query Q(&Data_Base());
    // The parts overlap, since the same quarter can be reached by more than one path, and UNION
    // ALL keeps duplicates. The DISTINCT around them removes rows that are equal in every column,
    // so a quarter found twice with the same data is sent once.
    Q.SQL().Add(QStringLiteral("SELECT X.*, COUNT(*) OVER () QTDE_REG FROM (SELECT DISTINCT * FROM (\n") + sql +
                QStringLiteral(")) X\n ORDER BY X.NUMERO_PEDIDO, X.LOTE_DESOSSA, X.SEQUENCIA_ABATE, X.BANDA"));
    // The same names occur in each part of the union, and each is bound once by name. For tables 7
    // and 9, TABELA0 gets 7 and TABELA1 gets 9.
    for (int i = 0; i < tabelas.size(); ++i) Q.ParamByName(QStringLiteral("TABELA%1").arg(i))->SetAsFloat(tabelas[i]);
    Q.Open();
    // The reference stays good through the loop because only the list inside "entradas" grows; the
    // order's own children are not added to.
    TElementoSafeTrace& entradas = *Filho(pedido, QStringLiteral("entradas"));
    // Captures the query by reference, so each call reads the row the loop currently stands on.
    auto s = [&Q](const char* campo) { return Q.FieldByName(QString::fromLatin1(campo))->AsString(); };
    for (; !Q.Eof(); Q.Next()) {
        TElementoSafeTrace e = Objeto(QStringLiteral("entrada"));
        // The elements are written out in the order given here. The registration numbers go
        // through Digitos and then Inteiro64, with "0" standing in when there are no digits, so a
        // missing number does not stop the order.
        e.filhos = {Numero(QStringLiteral("codigoArquivo"), 1),
                    Texto(QStringLiteral("numeroPedido"), s("NUMERO_PEDIDO")),
                    Texto(QStringLiteral("dataAbate"), DataUtc(Q.FieldByName(QStringLiteral("DATA_ABATE")), kDataHora)),
                    Texto(QStringLiteral("loteAbate"), s("LOTE_ABATE")),
                    Texto(QStringLiteral("sequencialAbateLote"), s("SEQUENCIA_ABATE")),
                    Texto(QStringLiteral("sexo"), s("SEXO")),
                    Texto(QStringLiteral("idBanda"), s("BANDA")),
                    Numero(QStringLiteral("qtdeDentes"), Q.FieldByName(QStringLiteral("NUMERO_DENTES"))->AsInteger()),
                    Texto(QStringLiteral("acabamento"), s("ACABAMENTO")),
                    Texto(QStringLiteral("pesoCarcacaQuente"), Peso(Q.FieldByName(QStringLiteral("PESO_CARCACA")))),
                    Texto(QStringLiteral("dataDesossa"), DataUtc(Q.FieldByName(QStringLiteral("DATA_DESOSSA")), kDataHora)),
                    Texto(QStringLiteral("loteDesossa"), s("LOTE_DESOSSA")),
                    Texto(QStringLiteral("nomeQuarto"), s("NOME_QUARTO")),
                    Texto(QStringLiteral("sifFrigorifico"), s("SIF")),
                    Texto(QStringLiteral("razaosocialFrigorifico"), s("RAZAO_SOCIAL")),
                    Numero(QStringLiteral("cnpjFrigorifico"), Inteiro64(Digitos(s("CGC")).isEmpty() ? QStringLiteral("0") : Digitos(s("CGC")))),
                    Texto(QStringLiteral("ufFrigorifico"), s("UF")),
                    Texto(QStringLiteral("municipioFrigorifico"), s("CIDADE")),
                    Texto(QStringLiteral("nomePropriedade"), s("NOME_PROPRIEDADE")),
                    Texto(QStringLiteral("razaoSocialPropriedade"), s("RAZAO_SOCIAL_PROPRIEDADE")),
                    Numero(QStringLiteral("cnpjPropriedade"),
                           Inteiro64(Digitos(s("CNPJ_PROPRIEDADE")).isEmpty() ? QStringLiteral("0") : Digitos(s("CNPJ_PROPRIEDADE")))),
                    Texto(QStringLiteral("ufPropriedade"), s("UF_PROPRIEDADE")),
                    Texto(QStringLiteral("nirfPropriedade"), s("NIRF")),
                    Texto(QStringLiteral("municipioPropriedade"), s("MUNICIPIO_PROPRIEDADE")),
                    Texto(QStringLiteral("latitudePropriedade"), s("LATITUDE")),
                    Texto(QStringLiteral("longitudePropriedade"), s("LONGITUDE")),
                    Texto(QStringLiteral("CAR"), s("NUMERO_CAR")),
                    Texto(QStringLiteral("codPropriedade"), s("ID_PROPRIEDADE_RURAL")),
                    Texto(QStringLiteral("nfPropriedade"), s("NF_PROPRIEDADE")),
                    Texto(QStringLiteral("GTA"), s("GTA")),
                    Texto(QStringLiteral("sifDesossa"), s("SIF_DESOSSA"))};
        entradas.filhos.push_back(std::move(e));
        // The protein type belongs to the order, not to the entry, so each row overwrites it and
        // the last row in the sort order decides. Without rows it stays the empty text set at
        // creation.
        Filho(pedido, QStringLiteral("tipoProteina"))->texto = s("TIPO_PROTEINA");
    }
}

// ---- Boxes -----------------------------------------------------------------------------------------

// The slaughter date and S.I.F. of a boning plant's lot, from its production order or its reception.
void MateriaPrima(double lote, QString& inter, QString& sif) {
    // The halves of the union exclude each other: a lot with no reception item takes its data from
    // the production order, one with a reception item from that item. In both the lot's own
    // slaughter date comes first and the other is the fallback. Only the first row is used.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT NVL(LE.DATA_ABATE, OP.DATA_ABATE) DATA_ABATE, OP.SIF\n"
        "  FROM VELDA_PCP.LOTE_ENTRADA LE\n"
        "  JOIN VELDA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
        " WHERE LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL\n"
        "UNION ALL\n"
        "SELECT NVL(LE.DATA_ABATE, IRP.DATA_ABATE) DATA_ABATE, IRP.SIF\n"
        "  FROM VELDA_PCP.LOTE_ENTRADA LE\n"
        "  JOIN VELDA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
        " WHERE LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
    Q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA"))->SetAsFloat(lote);
    Q.Open();
    // The output texts are left untouched when nothing is found, so the caller has to pass them in
    // empty.
    if (Q.IsEmpty()) return;
    const data::Field* data = Q.FieldByName(QStringLiteral("DATA_ABATE"));
    // The plus binds tighter than the conditional, so a null date gives an empty text without the
    // suffix.
    inter = data->IsNull() ? QString() : data->AsDateTime().toString(kData) + QStringLiteral(" UTC");
    sif = Q.FieldByName(QStringLiteral("SIF"))->AsString();
}

// Adds one "caixa" per box lot of the order and returns the distinct production tables the boxes
// came from, which CarregaEntradas needs to find the raw material. The join with NOTA_SAIDA means
// that an order without an outgoing invoice gives no boxes, hence no tables and no entries.
QList<double> CarregaCaixas(TElementoSafeTrace& pedido, double sequencialPedido, bool abatedouro) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT LE.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.DATA_ABATE, LE.CODIGO_SIF, LE.ID_PALLET_EXPEDICAO,\n"
        "       LE.ID_TABELA_PCP, IPL.PESO, P.DESCRICAO, C.CGC, NS.NOTA_SAIDA,\n"
        "       NVL((SELECT MIN(PE.CODIGO_EAN) FROM VELDA_VEN.PRODUTO_EAN PE\n"
        "             WHERE PE.CODIGO_EMPRESA = PD.CODIGO_EMPRESA AND PE.NATUREZA = 'P' AND PE.CODIGO = P.CODIGO_PRODUTO\n"
        "               AND PE.PADRAO = '13'), P.CODIGO_BARRA) CODIGO_PRODUTO\n"
        "  FROM VELDA_PCP.LOTE_ENTRADA LE\n"
        "  JOIN VELDA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
        "  JOIN VELDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO\n"
        " WHERE PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE G\n"
        "                WHERE NVL(G.CGC_MATRIZ, G.CGC) = NVL(C.CGC_MATRIZ, C.CGC) AND G.ATIVO_SAFE_TRACE = 1)\n"
        " ORDER BY LE.ID_LOTE_ENTRADA"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencialPedido);
    Q.Open();
    QList<double> tabelas;
    TElementoSafeTrace& caixas = *Filho(pedido, QStringLiteral("caixas"));
    // The cast to an integer matters: QString::number on a double keeps six significant digits, so
    // 1234567 would come out as "1.23457e+06".
    const QString numero = QString::number(qint64(sequencialPedido));
    auto s = [&Q](const char* campo) { return Q.FieldByName(QString::fromLatin1(campo))->AsString(); };
    for (; !Q.Eof(); Q.Next()) {
        // Declared inside the loop so that each box starts with empty texts; MateriaPrima leaves
        // them alone when it finds nothing, and a previous box's values must not carry over.
        QString inter, sif;
        // Where slaughter records exist, the date and S.I.F. stand on the box itself. Otherwise
        // they are looked up through the box's lot, at the cost of one more query per box.
        if (abatedouro) {
            const data::Field* data = Q.FieldByName(QStringLiteral("DATA_ABATE"));
            inter = data->IsNull() ? QString() : data->AsDateTime().toString(kData) + QStringLiteral(" UTC");
            sif = s("CODIGO_SIF");
        } else {
            MateriaPrima(Q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA"))->AsFloat(), inter, sif);
        }
        TElementoSafeTrace lote = Objeto(QStringLiteral("loteDesossa"));
        lote.filhos = {Texto(QStringLiteral("inter"), inter)};
        TElementoSafeTrace c = Objeto(QStringLiteral("caixa"));
        // The texts are cut to fixed lengths before they enter the message: 10 for the order
        // number, 13 for the product code, 25 for the name, 15 for the box number. The product
        // code has no "0" fallback, so a product whose code is empty or not numeric throws and
        // ends the building of the order.
        c.filhos = {Numero(QStringLiteral("codigoArquivo"), 2),
                    Texto(QStringLiteral("numeroPedido"), numero.left(10)),
                    Numero(QStringLiteral("codigoProduto"), Inteiro64(s("CODIGO_PRODUTO").left(13))),
                    Texto(QStringLiteral("nomeProduto"), s("DESCRICAO").left(25)),
                    Texto(QStringLiteral("pesoLiquidoProduto"), Peso(Q.FieldByName(QStringLiteral("PESO")))),
                    Texto(QStringLiteral("idCaixa"), s("NUMERO_CAIXA").left(15)),
                    Texto(QStringLiteral("dataDesossa"), DataUtc(Q.FieldByName(QStringLiteral("DATA_PRODUCAO")), kDataHora)),
                    lote,
                    Texto(QStringLiteral("sifFrigorifico"), sif),
                    Texto(QStringLiteral("numeroNota"), s("NOTA_SAIDA")),
                    Texto(QStringLiteral("palete"), s("ID_PALLET_EXPEDICAO")),
                    Numero(QStringLiteral("cnpjDestino"), Inteiro64(Digitos(s("CGC")).isEmpty() ? QStringLiteral("0") : Digitos(s("CGC"))))};
        caixas.filhos.push_back(std::move(c));
        const data::Field* tabela = Q.FieldByName(QStringLiteral("ID_TABELA_PCP"));
        // Boxes with tables 7, 7, null and 9 give the list 7, 9. The test for duplicates keeps the
        // IN list short, and a box without a table is still sent but leads to no entries.
        if (!tabela->IsNull() && !tabelas.contains(tabela->AsFloat())) tabelas << tabela->AsFloat();
    }
    return tabelas;
}

// ---- Storage ---------------------------------------------------------------------------------------

void GravaXML(const QString& tabela, const QString& chave, const QString& sequencia, const QVariant& valorChave,
              const QString& xml, const QString& colunasNovas, const QString& valoresNovos) {
    // Writes one row per key. The table, column and sequence names are put into the text because
    // they cannot be bound; they are literals in GravaXMLSafeTrace, while the key and the XML are
    // bound. The extra columns and values must each begin with a comma and match in number.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :CHAVE").arg(tabela, chave));
    Q.ParamByName(QStringLiteral("CHAVE"))->SetValue(valorChave);
    Q.Open();
    const bool existe = Q.Fields(0)->AsInteger() > 0;
    Q.Close();
    data::Query G(&Data_Base());
    // An update replaces the XML and its generation stamp only; SITUACAO and ENVIADO_MANUAL keep
    // what they had. The initial values for those apply to the insert alone.
    if (existe)
        G.SQL().Add(QStringLiteral("UPDATE %1 SET XML_REMESSA = :XML, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER\n"
                                   " WHERE %2 = :CHAVE")
                        .arg(tabela, chave));
    else
        G.SQL().Add(QStringLiteral("INSERT INTO %1 (%2, %3, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO%4)\n"
                                   "VALUES (%5.NEXTVAL, :CHAVE, :XML, SYSDATE, USER%6)")
                        .arg(tabela, tabela == QLatin1String("VELDA_VEN.SAFETRACE") ? QStringLiteral("ID_SAFETRACE")
                                                                                     : QStringLiteral("ID_SAFETRACE_PEDIDO"),
                             chave, colunasNovas, sequencia, valoresNovos));
    G.ParamByName(QStringLiteral("XML"))->SetAsMemo(xml);
    G.ParamByName(QStringLiteral("CHAVE"))->SetValue(valorChave);
    G.ExecSQL();
}

}  // namespace

// Returns a reference to one shared text, so a caller can assign the folder as well as read it.
// Empty means that ChamaEnvioXML looks in the application's own folder.
QString& PastaBibliotecaSafeTrace() {
    static QString pasta;
    return pasta;
}

// ---- Building --------------------------------------------------------------------------------------

void CarregaDadosSafeTrace(TRomaneioSafeTrace& romaneio, double sequencialPedido, double sequencialRomaneio) {
    // Appends one order to the list's "pedidos", which must already exist. sequencialPedido has to
    // be a real order number, because it is written into the message and used to find the boxes.
    data::Query Q(&Data_Base());
    AbrePedidos(Q, sequencialRomaneio, sequencialPedido);
    // An order that does not take part adds nothing and is no error; "pedidos" simply stays empty.
    if (Q.IsEmpty()) return;
    data::Query A(&Data_Base());
    A.SQL().Add(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.REGISTRO_ABATE"));
    A.Open();
    // One slaughter record in the database is enough to treat the installation as a
    // slaughterhouse, which decides where CarregaCaixas takes the slaughter date and S.I.F. from.
    const bool abatedouro = A.Fields(0)->AsInteger() > 0;

    TElementoSafeTrace pedido = Objeto(QStringLiteral("pedido"));
    // The positions matter: GravaXMLSafeTrace reads the order number as child 1, so "numeroPedido"
    // has to stay second. "tipoProteina" is created empty here, and "entradas" and "caixas"
    // without children, because the loaders look them up by name and fill them in place.
    pedido.filhos = {Texto(QStringLiteral("tipoProteina"), QString()),
                     Texto(QStringLiteral("numeroPedido"), QString::number(qint64(sequencialPedido))),
                     Texto(QStringLiteral("emailRetorno"), Q.FieldByName(QStringLiteral("DESTINATARIO_SAFE_TRACE"))->AsString()),
                     Texto(QStringLiteral("sifFrigorifico"), Q.FieldByName(QStringLiteral("SIF"))->AsString()),
                     Texto(QStringLiteral("siglaWebService"), QStringLiteral("SAFETRACE")),
                     Objeto(QStringLiteral("entradas")),
                     Objeto(QStringLiteral("caixas"))};
    // Boxes come first because their production tables are the search key for the entries. With no
    // tables the entries are skipped, since the IN list would be empty, and "entradas" is sent as
    // an empty element.
    const QList<double> tabelas = CarregaCaixas(pedido, sequencialPedido, abatedouro);
    if (!tabelas.isEmpty()) CarregaEntradas(pedido, tabelas, sequencialPedido);
    Filho(romaneio, QStringLiteral("pedidos"))->filhos.push_back(std::move(pedido));
}

// "pedidos" is created before the loading and is the only child of the root, as both
// CarregaDadosSafeTrace and GravaXMLSafeTrace rely on.
TRomaneioSafeTrace MontaRomaneioSafeTrace(double sequencialPedido, double sequencialRomaneio) {
    TRomaneioSafeTrace romaneio = Objeto(QStringLiteral("romaneio"));
    romaneio.filhos = {Objeto(QStringLiteral("pedidos"))};
    CarregaDadosSafeTrace(romaneio, sequencialPedido, sequencialRomaneio);
    return romaneio;
}

// Walks the tree depth first and appends to one growing text, so children come out in list order
// between the opening and closing tags of their parent.
void SerializaObjetoSafeTrace(QString& pai, const TElementoSafeTrace& objeto) {
    if (!objeto.composto) {
        // Escaping turns "A & B" into "A &amp; B", so the data cannot break the markup. Name and
        // text go in through a single arg() call: with two chained calls, a value that itself
        // holds "%2" or the like could be taken for a mark.
        pai += objeto.texto.isEmpty() ? QStringLiteral("<%1/>").arg(objeto.nome)
                                      : QStringLiteral("<%1>%2</%1>").arg(objeto.nome, objeto.texto.toHtmlEscaped());
        return;
    }
    if (objeto.filhos.empty()) {
        pai += QStringLiteral("<%1/>").arg(objeto.nome);
        return;
    }
    pai += QLatin1Char('<') + objeto.nome + QLatin1Char('>');
    for (const auto& f : objeto.filhos) SerializaObjetoSafeTrace(pai, f);
    pai += QStringLiteral("</") + objeto.nome + QLatin1Char('>');
}

// A single order comes out as the XML declaration, a line break and its element. The whole list
// comes out as the "pedidos" element without declaration or root.
QString GeraXMLSafeTrace(const TElementoSafeTrace& objeto) {
    QString corpo;
    SerializaObjetoSafeTrace(corpo, objeto);
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<Envelope><Body>") + corpo + QStringLiteral("</Body></Envelope>\n");
    // The wrapper tags are removed by plain text search over the whole document. Values are not
    // hit, because their angle brackets were escaped during serialization.
    for (const char* marca : {"<Envelope>", "</Envelope>", "<Body>", "</Body>"}) xml.remove(QLatin1String(marca));
    if (objeto.nome == QLatin1String("romaneio")) {
        // The loading list's XML is its orders alone.
        xml.remove(QStringLiteral("<?xml version=\"1.0\"?>\n"));
        xml.remove(QStringLiteral("<romaneio>"));
        xml.remove(QStringLiteral("</romaneio>"));
    }
    return xml;
}

void GravaXMLSafeTrace(const TRomaneioSafeTrace& romaneio, double sequencialRomaneio) {
    QString xmlRomaneio;
    std::vector<std::pair<QString, QString>> pedidos;
    // All texts are produced before the first write, so a serialization error leaves the tables as
    // they were. The two try blocks let the message tell which of the two stages failed.
    try {
        xmlRomaneio = GeraXMLSafeTrace(romaneio);
        // front() is "pedidos", and child 1 of each order is its number. The number stays text
        // because SAFETRACE_PEDIDO keeps its key as text, which is also why the transmission
        // compares it through TO_CHAR.
        for (const auto& p : romaneio.filhos.front().filhos)
            pedidos.emplace_back(p.filhos[1].texto, GeraXMLSafeTrace(p));
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") +
                             Mensagem(e));
    }
    try {
        GravaXML(QStringLiteral("VELDA_VEN.SAFETRACE"), QStringLiteral("SEQUENCIAL_ROMANEIO"),
                 QStringLiteral("VELDA_VEN.SQ_SAFETRACE"), sequencialRomaneio, xmlRomaneio,
                 QStringLiteral(", SITUACAO, ENVIADO_MANUAL"), QStringLiteral(", 'E', 0"));
        for (const auto& [numero, xml] : pedidos)
            GravaXML(QStringLiteral("VELDA_VEN.SAFETRACE_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
                     QStringLiteral("VELDA_VEN.SQ_SAFETRACE_PEDIDO"), numero, xml,
                     QStringLiteral(", SITUACAO, ENVIADO_MANUAL"), QStringLiteral(", 'E', 0"));
        // The transmission reads them on its own connection.
        Data_Base().CommitAtOnce();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Erro na gravação do XML de Integração Safe Trace ") + Mensagem(e));
    }
}

// ---- Transmission ----------------------------------------------------------------------------------

QString ChamaEnvioXML(const QString& url, const QString& xml, const QString& usuario, const QString& senha) {
    // The folder set through PastaBibliotecaSafeTrace wins; the application's folder is the
    // default. The library is loaded and released again on each call.
    const QString pasta =
        PastaBibliotecaSafeTrace().isEmpty() ? QCoreApplication::applicationDirPath() : PastaBibliotecaSafeTrace();
    const QString arquivo = pasta + QStringLiteral("/DLLSafeTrace.so");
    if (!QFileInfo::exists(arquivo))
        throw rtl::Exception(QStringLiteral("DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique."));
    // RTLD_NOW resolves all symbols at once, so a missing dependency fails here with the loader's
    // message rather than in the middle of a send. RTLD_LOCAL keeps the library's symbols from
    // being used by libraries loaded later.
    void* biblioteca = dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) throw rtl::Exception(QString::fromLocal8Bit(dlerror()));
    // Releases the library on every way out, including the exception for a missing function. It is
    // created only after the null test, so dlclose gets a valid handle.
    struct Libera {
        void* b;
        ~Libera() { dlclose(b); }
    } libera{biblioteca};
    using TEnvioXML = const char* (*)(const char*, const char*, const char*, const char*);
    // Clears any older error, so that the text read after dlsym belongs to that lookup.
    dlerror();
    // The cast is a promise the compiler cannot check: envioXML must take four C strings, in the
    // order address, XML, user and password, and return one.
    auto envio = reinterpret_cast<TEnvioXML>(dlsym(biblioteca, "envioXML"));
    if (!envio)
        throw rtl::Exception(QStringLiteral("Falha na comunicação com o WebService Safe Trace ") +
                             QString::fromLocal8Bit(dlerror()));
    // The byte arrays are named variables because constData() points into them; they have to live
    // until the call has returned.
    const QByteArray u = url.toLatin1(), x = xml.toLatin1(), us = usuario.toLatin1(), s = senha.toLatin1();
    const char* resposta = envio(u.constData(), x.constData(), us.constData(), s.constData());
    // The answer is copied into a QString before libera closes the library, since the pointer may
    // refer to memory that goes away with it. A null answer counts as empty.
    return resposta ? QString::fromLatin1(resposta) : QString();
}

// Sends the XML stored for one order, not the tree in memory. A separate connection sees only
// committed data, so whatever GravaXMLSafeTrace wrote must be committed before this is called.
void TransmiteXMLSafeTrace(const QString& url, const QString& usuario, const QString& senha, QString& retorno,
                           double sequencialPedido, double sequencialRomaneio) {
    std::unique_ptr<data::Database> conexao = CriaConexaoPropria(QStringLiteral("SafeTrace"));
    // Declared after the connection and therefore destroyed before it, so the query never outlives
    // the database it uses.
    data::Query Q(conexao.get());
    Q.SQL().Add(QStringLiteral(
        "SELECT SP.XML_REMESSA FROM VELDA_VEN.SAFETRACE_PEDIDO SP\n"
        "  JOIN VELDA_VEN.PEDIDO PD ON TO_CHAR(PD.SEQUENCIAL_PEDIDO) = SP.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
        " WHERE PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1 AND SP.XML_REMESSA IS NOT NULL\n"
        " ORDER BY SP.ID_SAFETRACE_PEDIDO"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencialPedido);
    Q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencialRomaneio);
    Q.Open();
    QStringList respostas;
    for (; !Q.Eof(); Q.Next()) respostas << ChamaEnvioXML(url, Q.Fields(0)->AsString(), usuario, senha);
    // Several stored rows give their answers joined with ", ", and no row gives an empty text. The
    // assignment comes after the loop, so if a call throws, the caller keeps the text it had.
    retorno = respostas.join(QStringLiteral(", "));
}

// ---- State and notices -----------------------------------------------------------------------------

void AtualizaEnvioSafeTrace(const QString& situacao, double sequencialRomaneio) {
    // Besides the state this stamps the time and user of the send, which is why it is used after a
    // transmission, while AtualizaSituacaoSafeTrace serves for a failure. It changes nothing when
    // the list has no row yet.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "UPDATE VELDA_VEN.SAFETRACE SET SITUACAO = :SITUACAO, DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER\n"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    Q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencialRomaneio);
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// Changes the state alone, so the date and user of an earlier successful send stay readable after
// a failure. It commits at once, because EnviaSafeTrace throws soon afterwards.
void AtualizaSituacaoSafeTrace(const QString& situacao, double sequencialRomaneio) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "UPDATE VELDA_VEN.SAFETRACE SET SITUACAO = :SITUACAO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    Q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencialRomaneio);
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// Queues an e-mail notice by inserting a row into VELDA.NOTIFICACAO; nothing is sent from here.
// Errors derived from std::exception end in a dialog and go no further, so the caller can still
// report the failure that led here.
void NotificaFalhaSafeTrace(const QString& destinatario, const QString& retorno, int codigoEmpresa, double idAutoTexto,
                            double sequencialRomaneio) {
    try {
        data::Query T(&Data_Base());
        T.SQL().Add(QStringLiteral(
            "SELECT PN.REMETENTE_DEFAULT, AUT.ID_PROCESSO_NOTIFICACAO, AUT.ASSUNTO, AUT.MENSAGEM\n"
            "  FROM VELDA.AUTO_TEXTO AUT\n"
            "  JOIN VELDA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AUT.ID_PROCESSO_NOTIFICACAO\n"
            " WHERE AUT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO"));
        T.ParamByName(QStringLiteral("ID_AUTO_TEXTO"))->SetAsFloat(idAutoTexto);
        T.Open();
        data::Query S(&Data_Base());
        S.SQL().Add(QStringLiteral(
            "SELECT ID_SAFETRACE FROM VELDA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        S.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencialRomaneio);
        S.Open();
        QString mensagem = T.FieldByName(QStringLiteral("MENSAGEM"))->AsString();
        if (mensagem.isEmpty())
            mensagem = QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        // The template ends where the answer goes: it is appended as it stands.
        mensagem += retorno;
        // Runs after the answer has been appended, so a mark inside the answer is replaced as
        // well. For list 4521 every spelling of the mark, in upper or lower case, becomes "4521".
        mensagem.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), QString::number(qint64(sequencialRomaneio)),
                         Qt::CaseInsensitive);
        QString assunto = T.FieldByName(QStringLiteral("ASSUNTO"))->AsString();
        if (assunto.isEmpty()) assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");
        const double id = ProximoSequencial(QStringLiteral("VELDA.SQ_NOTIFICACAO"));
        data::Query Q(&Data_Base());
        // The block commits by itself, so the notice is kept although EnviaSafeTrace throws right
        // after this returns.
        Q.SQL().Add(QStringLiteral(
            "BEGIN\n"
            "  INSERT INTO VELDA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,\n"
            "                                 REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
            "  VALUES (:ID, :PROCESSO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0,\n"
            "          'VELDA_VEN.SAFETRACE', :CHAVE, :EMPRESA);\n"
            "  COMMIT;\n"
            "END;"));
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
        Q.ParamByName(QStringLiteral("PROCESSO"))->SetValue(T.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->Value());
        Q.ParamByName(QStringLiteral("REMETENTE"))->SetAsString(T.FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString());
        Q.ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(destinatario);
        Q.ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(assunto);
        Q.ParamByName(QStringLiteral("MENSAGEM"))->SetAsMemo(mensagem);
        // Links the notice to the list's row in SAFETRACE. When the failure came before any row
        // was stored, the key is null and the notice is still written.
        Q.ParamByName(QStringLiteral("CHAVE"))->SetValue(S.IsEmpty() ? QVariant() : S.Fields(0)->Value());
        Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(codigoEmpresa);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + Mensagem(e), ui::mtError, {ui::mbOK});
    }
}

// ---- The send --------------------------------------------------------------------------------------

void EnviaSafeTrace(QString& xml, int gerar, double sequencialRomaneio, int codigoEmpresa) {
    // Sends all orders of a loading list that take part, one after the other. A nonzero gerar
    // stores fresh XML first; with 0 the XML already stored goes out. Does nothing when the
    // company has the integration switched off.
    const TConfiguracao c = LeConfiguracao(codigoEmpresa);
    if (!c.integra) return;
    // These checks stand outside the try block: a missing setting goes straight to the caller,
    // without a 'P' state or a notice. They also make sure that the notice below has a recipient.
    if (c.url.isEmpty()) throw rtl::Exception(QStringLiteral("URL do webservice não está parametrizado!"));
    if (c.usuario.isEmpty()) throw rtl::Exception(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (c.senha.isEmpty()) throw rtl::Exception(QStringLiteral("A Senha do webservice não está parametrizado!"));
    if (c.destinatario.isEmpty())
        throw rtl::Exception(QStringLiteral(
            "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"));
    xml.clear();
    QString resposta;
    try {
        data::Query Q(&Data_Base());
        // Order 0 asks for all orders of the list.
        AbrePedidos(Q, sequencialRomaneio, 0);
        for (; !Q.Eof(); Q.Next()) {
            const double pedido = Q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
            TRomaneioSafeTrace romaneio;
            // The tree is built for either value of gerar, so an error in the data stops the order
            // even when stored XML would be sent. The extra try adds the stage to the message.
            try {
                romaneio = MontaRomaneioSafeTrace(pedido, sequencialRomaneio);
            } catch (const std::exception& e) {
                throw rtl::Exception(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ") + Mensagem(e));
            }
            if (gerar) GravaXMLSafeTrace(romaneio, sequencialRomaneio);
            TransmiteXMLSafeTrace(c.url, c.usuario, c.senha, resposta, pedido, sequencialRomaneio);
            // A refusal is recognised by the word "FALHA" in any case, since the library returns
            // plain text. An answer "Falha X" for order 812 throws "Falha X Pedido: 812".
            if (resposta.toUpper().contains(QLatin1String("FALHA")))
                throw rtl::Exception(resposta + QStringLiteral(" Pedido: ") + QString::number(qint64(pedido)));
            // The state belongs to the whole list but is set after each order. If a later order
            // fails, the handler below changes it to 'P', although the earlier orders have already
            // been sent.
            AtualizaEnvioSafeTrace(QStringLiteral("E"), sequencialRomaneio);
        }
    } catch (const std::exception& e) {
        // The first failure ends the loop, so the remaining orders are not tried. The state is
        // saved before the notice is written, and the exception comes last so that the caller
        // learns of the failure only once both steps are done. The notice carries the service's
        // answer, while the exception carries the error text.
        const QString falha = Mensagem(e);
        AtualizaSituacaoSafeTrace(QStringLiteral("P"), sequencialRomaneio);
        NotificaFalhaSafeTrace(c.destinatario, resposta, codigoEmpresa, c.idAutoTexto, sequencialRomaneio);
        throw rtl::Exception(QStringLiteral("Falha no envio do XML. Erro: ") + falha);
    }
}

void ExibeLogSafeTrace(ui::RichEdit* memo, const QString& texto, ui::TColor cor) {
    ExibeLogRavex(memo, texto, cor);
}
