// The SAT client of the point-of-sale coupons: the CF-e TX2 of a coupon, its send to the point of sale's
// SAT unit, the consult that writes the unit's outcome back to the coupon, and the cancellation.

#include "integrations/coupon/U_SAT.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_VELDA.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

// Replaces one character by one character, so the length never changes: "São João" becomes "Sao
// Joao" and "1º" becomes "1.". A character outside the table, such as "ñ" or "ä", stays as it is.
QString TF_SAT::ReplaceCaracteres(const QString& texto) {
    static const std::pair<const char16_t*, char16_t> tabela[] = {
        {u"áàâã", u'a'}, {u"ç", u'c'},    {u"éèêë", u'e'}, {u"íìî", u'i'}, {u"óòôõ", u'o'}, {u"úùûü", u'u'},
        {u"ÁÀÂÃ", u'A'}, {u"Ç", u'C'},    {u"ÉÈÊË", u'E'}, {u"ÍÌÎ", u'I'}, {u"ÓÒÔÕ", u'O'}, {u"ÚÙÛÜ", u'U'},
        {u"ºª", u'.'}};
    QString r = texto;
    for (QChar& c : r)
        for (const auto& [letras, simples] : tabela)
            if (QStringView(letras).contains(c)) {
                // The table entry is copied into the text through the reference c, and the break
                // then leaves the table loop for this character.
                c = QChar(simples);
                break;
            }
    return r;
}

namespace {

// The coupon, its point of sale, the company's parameters and the customer's address (the rural
// property's when the coupon has one).
const char* const kParametrosCupom =
    "SELECT C.SEQUENCIAL_PDV, C.NUMERO_CUPOM, C.CHAVE_ACESSO, C.SITUACAO, C.CRIACAO_USER, C.TIPO_EMISSAO_NFCE, "
    "D.NFCE_IMPRESSORA, D.SAT_DELIMITADOR, D.SAT_SERIE, D.SAT_PORTA, D.SAT_HOST AS SAT_IP, "
    "D.SAT_CNPJ_SOFTWARE_HOUSE AS CNPJ_SOFTWARE_HOUSE, D.SAT_VERSAO, PE.SAT_ID_MODELO_DOCUMENTO, "
    "D.SAT_ASSINATURA AS SAT_SIGN_AC, D.FORMA_IMPRESSAO, "
    "CASE WHEN C.CPF = '00000000000' THEN 0 ELSE 1 END AS INFORMADO_CLIENTE, "
    "CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ENDERECO ELSE CL.ENDERECO END AS CLI_END, "
    "CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.BAIRRO ELSE CL.BAIRRO END AS CLI_BAIRRO, "
    "INITCAP(TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.DESCRICAO ELSE CIC.DESCRICAO END)) AS CLI_MUNI, "
    "CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.UF ELSE CIC.UF END AS CLI_UF "
    "FROM VELDA_PDV.CUPOM C "
    "LEFT JOIN VELDA_PDV.PDV D ON D.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV "
    "LEFT JOIN VELDA_PDV.PARAMETROS PA ON PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_PDV.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
    "LEFT JOIN VELDA_PDV.CEP CEC ON CEC.CEP = CL.CEP "
    "LEFT JOIN VELDA_PDV.CIDADE CIC ON CIC.ID_CIDADE = CEC.ID_CIDADE "
    "LEFT JOIN VELDA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL "
    "LEFT JOIN VELDA_PDV.CEP CEP ON CEP.CEP = PR.CEP "
    "LEFT JOIN VELDA_PDV.CIDADE CIP ON CIP.ID_CIDADE = CEP.ID_CIDADE "
    "WHERE C.ID_CUPOM = :ID_CUPOM";

// The header tags of the CF-e. The test environment (IDENTIFICACAO_AMBIENTE_NFCE 2) signs with the SAT's
// test numbers; "00000000000" is the anonymous buyer.
const char* const kTagsSAT =
    "SELECT TRIM(D.SAT_VERSAO) AS VERSAODADOSENT_A03, "
    "CASE WHEN PA.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '22222222222222' ELSE D.SAT_CNPJ_SOFTWARE_HOUSE END AS CNPJ_B11, "
    "TRIM(D.SAT_ASSINATURA) AS SIGNAC_B12, "
    "LPAD(C.SEQUENCIAL_PDV, 3, '0') AS NUMEROCAIXA_B14, "
    "CASE WHEN PA.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '11111111111111' "
    "ELSE LPAD(VELDA_PDV.SO_NUMERO(E.CGC), 14, '0') END AS CNPJ_C02, "
    "CASE WHEN PA.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '111111111111' "
    "ELSE NVL(VELDA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ') END AS IE_C12, "
    "' ' AS IM_C13, ' ' AS CREGTRIBISSQN_C15, 'N' AS INDRATISSQN_C16, "
    "CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL THEN "
    "  CASE WHEN C.CPF IS NULL THEN ' ' "
    "       WHEN LENGTH(C.CPF) = 14 AND CIC.UF = 'EX' THEN ' ' "
    "       WHEN C.CPF = '00000000000' THEN ' ' "
    "       WHEN LENGTH(C.CPF) = 14 THEN C.CPF ELSE ' ' END "
    "ELSE CASE WHEN C.CPF IS NULL THEN NULL ELSE VELDA_PDV.SO_NUMERO(PR.CNPJ_PROPRIEDADE) END END AS CNPJ_E02, "
    "CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL THEN "
    "  CASE WHEN C.CPF IS NULL THEN NULL WHEN CIC.UF = 'EX' THEN NULL WHEN C.CPF = '00000000000' THEN NULL "
    "       WHEN LENGTH(C.CPF) < 14 THEN C.CPF ELSE NULL END "
    "ELSE NULL END AS CPF_E03, "
    "CL.RAZAO_SOCIAL AS XNOME_E04, "
    "CASE WHEN C.CPF = '00000000000' THEN NULL WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN TRIM(PR.ENDERECO) "
    "ELSE TRIM(CL.ENDERECO) END AS XLGR_G02, "
    "CASE WHEN C.CPF = '00000000000' THEN NULL "
    "ELSE NVL(TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.NUMERO ELSE CL.NUMERO END), 'S/N') END AS NRO_G03, "
    "NULL AS XCPL_G04, "
    "CASE WHEN C.CPF = '00000000000' THEN NULL WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.BAIRRO "
    "ELSE CL.BAIRRO END AS XBAIRRO_G05, "
    "CASE WHEN C.CPF = '00000000000' THEN NULL "
    "ELSE INITCAP(TRIM(CASE WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.DESCRICAO ELSE CIC.DESCRICAO END)) END AS XMUN_G06, "
    "CASE WHEN C.CPF = '00000000000' THEN NULL "
    "WHEN C.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CIP.UF ELSE CIC.UF END AS UF_G07, "
    "VELDA_PDV.FORMAT_VALOR_NFCE(CASE WHEN C.VALOR_APROXIMADO_TRIBUTOS > 0 THEN C.VALOR_APROXIMADO_TRIBUTOS "
    "ELSE C.VALOR_TOTAL_TRIBUTOS END, 2) AS VCFELEI12741_W22, "
    "'F' AS FIM "
    "FROM VELDA_PDV.CUPOM C "
    "LEFT JOIN VELDA_PDV.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
    "LEFT JOIN VELDA_PDV.PARAMETROS PA ON PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_PDV.CEP CEE ON CEE.CEP = E.CEP "
    "LEFT JOIN VELDA_PDV.CIDADE CIE ON CIE.ID_CIDADE = CEE.ID_CIDADE "
    "LEFT JOIN VELDA_PDV.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
    "LEFT JOIN VELDA_PDV.CEP CEC ON CEC.CEP = CL.CEP "
    "LEFT JOIN VELDA_PDV.CIDADE CIC ON CIC.ID_CIDADE = CEC.ID_CIDADE "
    "LEFT JOIN VELDA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL "
    "LEFT JOIN VELDA_PDV.CEP CEP ON CEP.CEP = PR.CEP "
    "LEFT JOIN VELDA_PDV.CIDADE CIP ON CIP.ID_CIDADE = CEP.ID_CIDADE "
    "LEFT JOIN VELDA_PDV.PDV D ON D.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV "
    "WHERE C.ID_CUPOM = :ID_CUPOM";

// The ICMS codes that get an origin tag. These lists are macros because the compiler joins
// adjacent string literals, which lets them sit inside the constant SQL text below. This list is
// exactly the next one plus 101, 102, 201, 202, 500 and 900, the codes that fill CSOSN_N10; a code
// added here also belongs in one of those two groups.
#define SAT_LISTA_A                                                                                              \
    "'000', '010', '020', '030', '040', '041', '050', '051', '060', '070', '090', '100', '101', '102', '110', "  \
    "'120', '130', '140', '141', '150', '151', '160', '170', '190', '200', '201', '202', '210', '220', '230', " \
    "'240', '241', '250', '251', '260', '270', '290', '500', '900'"
// The codes that get CST_N07, made of their last two digits: '060' gives '60'. None of them is in
// the CSOSN_N10 list, so an item carries one of the two tags and not both.
#define SAT_LISTA_B                                                                                              \
    "'000', '010', '020', '030', '040', '041', '050', '051', '060', '070', '090', '100', '110', '120', '130', "  \
    "'140', '141', '150', '151', '160', '170', '190', '200', '210', '220', '230', '240', '241', '250', '251', " \
    "'260', '270', '290'"
// The codes that also get the ICMS rate. Code '060' is absent, so its item has an origin and a CST
// but no PICMS_N08 line; '900' is the one code here that is not in the list before.
#define SAT_LISTA_C                                                                                              \
    "'000', '010', '020', '051', '070', '090', '100', '110', '120', '151', '170', '190', '200', '210', '220', "  \
    "'251', '270', '290', '900'"
// True for '01', '02' and codes outside the second list, such as '05', '49' or '99'; false for
// '03', '04' and '06' to '09'. The first test is needed because '01' and '02' are in the excluded
// list too. Code '03' takes the quantity tags instead of base and rate. The argument must be a
// string literal, since it is pasted into the SQL text.
#define SAT_BASE_PIS(cst) \
    "(" cst " IN ('01', '02') OR " cst " NOT IN ('01', '02', '03', '04', '06', '07', '08', '09'))"

// The item tags; the item's number comes before them.
const char* const kTagsSatItem =
    "SELECT P.CODIGO_PRODUTO AS CPROD_I02, NULL AS CEAN_I03, P.DESCRICAO AS XPROD_I04, "
    "CASE WHEN TRIM(CF.CODIGO_NCM) = '99' THEN CF.CODIGO_NCM "
    "ELSE LPAD(TRIM(REPLACE(CF.CODIGO_NCM, '.', '')), 8, '0') END AS NCM_I05, "
    "LPAD(TRIM(REPLACE(CF.CODIGO_CEST, '.', '')), 7, '0') AS CEST_I05C, "
    "I.CODIGO_NATUREZA_OPERACAO AS CFOP_I06, P.CODIGO_UNIDADE_MEDIDA AS UCOM_I07, "
    "VELDA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) AS QCOM_I08, "
    "VELDA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) AS VUNCOM_I09, 'A' AS INDREGRA_I11, "
    "CASE WHEN NVL(I.VALOR_DESCONTO, 0) = 0 AND NVL(I.VALOR_DESCONTO_VENDA, 0) = 0 THEN NULL "
    "ELSE VELDA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0), 2) END AS VDESC_I12, "
    "CASE WHEN NVL(I.VALOR_ACRESCIMO, 0) = 0 AND NVL(I.VALOR_ACRESCIMO_VENDA, 0) = 0 THEN NULL "
    "ELSE VELDA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0), 2) END AS VOUTRO_I13, "
    "VELDA_PDV.FORMAT_VALOR_NFCE(CASE WHEN I.VALOR_APROXIMADO_TRIBUTOS > 0 THEN I.VALOR_APROXIMADO_TRIBUTOS "
    "ELSE I.VALOR_TOTAL_TRIBUTOS END, 2) AS VITEM12741_M02, "
    "CASE WHEN I.ICMS_CST IN (" SAT_LISTA_A ") THEN CASE WHEN I.ORIGEM = 9 THEN '0' ELSE TO_CHAR(I.ORIGEM) END "
    "END AS ORIG_N06, "
    "CASE WHEN I.ICMS_CST IN (" SAT_LISTA_B ") THEN SUBSTR(I.ICMS_CST, 2, 2) END AS CST_N07, "
    "CASE WHEN I.ICMS_CST IN (" SAT_LISTA_C ") THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.ICMS_ALIQUOTA, 2) END AS PICMS_N08, "
    "CASE WHEN I.ICMS_CST IN ('101', '102', '201', '202', '500', '900') THEN SUBSTR(I.ICMS_CST, 2, 2) END AS CSOSN_N10, "
    "I.PIS_CST AS CST_Q07, "
    "CASE WHEN " SAT_BASE_PIS("I.PIS_CST") " THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.PIS_BASE_CALCULO, 2) END AS VBC_Q08, "
    "CASE WHEN " SAT_BASE_PIS("I.PIS_CST") " THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.PIS_ALIQUOTA / 100, 4) END AS PPIS_Q09, "
    "CASE WHEN I.PIS_CST = '03' THEN TO_CHAR(I.QUANTIDADE) END AS QBCPROD_Q11, "
    "CASE WHEN I.PIS_CST = '03' THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.PIS_VALOR, 2) END AS VALIQPROD_Q12, "
    "I.COFINS_CST AS CST_S07, "
    "CASE WHEN " SAT_BASE_PIS("I.COFINS_CST") " THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.COFINS_BASE_CALCULO, 2) END AS VBC_S08, "
    "CASE WHEN " SAT_BASE_PIS("I.COFINS_CST") " THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.COFINS_ALIQUOTA / 100, 4) END AS PCOFINS_S09, "
    "CASE WHEN I.COFINS_CST = '03' THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 2) END AS QBCPROD_S11, "
    "CASE WHEN I.COFINS_CST = '03' THEN VELDA_PDV.FORMAT_VALOR_NFCE(I.COFINS_VALOR, 2) END AS VALIQPROD_S12, "
    "'F' AS FIM "
    "FROM VELDA_PDV.CUPOM_ITEM I "
    "LEFT JOIN VELDA_PDV.PRODUTO P ON P.ID_PRODUTO = I.ID_PRODUTO "
    "LEFT JOIN VELDA_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL "
    "WHERE I.ID_CUPOM = :ID_CUPOM ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM";

// The payments: card receipts through the TEF that were not cancelled, then the ones typed by hand,
// cash last with the change added.
const char* const kTagsRecebCupom =
    "SELECT CMP_WA03, VMP_WA04, CADMC_WA05, FIM FROM ("
    "SELECT 1 AS GRUPO, R.ID_CUPOM_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ AS CMP_WA03, "
    "VELDA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) AS VMP_WA04, NULL AS CADMC_WA05, 'F' AS FIM "
    "FROM VELDA_PDV.CUPOM_RECEBIMENTO R "
    "LEFT JOIN VELDA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
    "WHERE R.ID_CUPOM = :ID_CUPOM AND R.ORIGEM = 'T' "
    "AND EXISTS (SELECT 1 FROM VELDA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO "
    "AND T.TIPO = 'CRT') "
    "AND NOT EXISTS (SELECT 1 FROM VELDA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO "
    "AND T.TIPO = 'CNC') "
    "AND NVL(F.CODIGO_FORMA_PGTO_SEFAZ, ' ') <> '01' "
    "UNION ALL "
    "SELECT 2 AS GRUPO, R.ID_CUPOM_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ AS CMP_WA03, "
    "VELDA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) AS VMP_WA04, NULL AS CADMC_WA05, 'F' AS FIM "
    "FROM VELDA_PDV.CUPOM_RECEBIMENTO R "
    "LEFT JOIN VELDA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
    "WHERE R.ID_CUPOM = :ID_CUPOM2 AND NVL(R.ORIGEM, 'M') = 'M' AND NVL(F.CODIGO_FORMA_PGTO_SEFAZ, ' ') <> '01' "
    "UNION ALL "
    "SELECT 3 AS GRUPO, R.ID_CUPOM_RECEBIMENTO, F.CODIGO_FORMA_PGTO_SEFAZ AS CMP_WA03, "
    "VELDA_PDV.FORMAT_VALOR_NFCE(NVL(R.VALOR, 0) + NVL(C.VALOR_TROCO, 0), 2) AS VMP_WA04, NULL AS CADMC_WA05, "
    "'F' AS FIM "
    "FROM VELDA_PDV.CUPOM_RECEBIMENTO R "
    "JOIN VELDA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM "
    "LEFT JOIN VELDA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
    "WHERE R.ID_CUPOM = :ID_CUPOM3 AND NVL(R.ORIGEM, 'M') = 'M' AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'"
    ") ORDER BY GRUPO, ID_CUPOM_RECEBIMENTO";

// The coupon ids the manager knows: a whole number as text.
QString TextoId(double id) { return QString::number(qint64(id)); }

// A private folder of this user under the temporary one for the downloaded coupons.
QString PastaTemporariaSAT() {
    // The process id in the name keeps two running copies of the program apart: process 4120 works
    // in "corvana-sat-4120".
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("corvana-sat-") +
                                                          QString::number(qint64(QCoreApplication::applicationPid())));
    // mkpath also succeeds when the folder is already there, so each print can call this again.
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

}  // namespace

// For work on a point of sale without a coupon: IdCupom stays 0, so the calls that address a
// coupon by its id have none to work with. The reply delimiter is not read here either; Campos and
// Resto depend on it, and the coupon constructor is the one that loads and checks it.
TSAT::TSAT(double sequencialPDV, data::Database& banco) : Conexao(tcBDE), IdCupom(0), banco_(banco) {
    data::Query Q(&banco_, QStringLiteral("Q_PARAMETRO_PDV"));
    Q.SQL().Add(QStringLiteral("SELECT SAT_PORTA, SAT_HOST AS SAT_IP, SEQUENCIAL_PDV, NFCE_IMPRESSORA, SAT_SERIE, "
                               "FORMA_IMPRESSAO FROM VELDA_PDV.PDV WHERE SEQUENCIAL_PDV = :SEQUENCIAL_PDV"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PDV"))->SetAsFloat(sequencialPDV);
    Q.Open();
    if (!Q.IsEmpty()) {
        Porta = Q.FieldByName(QStringLiteral("SAT_PORTA"))->AsString();
        Endereco = Q.FieldByName(QStringLiteral("SAT_IP"))->AsString();
        SequencialPDV = Q.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->AsFloat();
        Impressora = Q.FieldByName(QStringLiteral("NFCE_IMPRESSORA"))->AsString();
        Serie = Q.FieldByName(QStringLiteral("SAT_SERIE"))->AsString();
        FormaImpressao = Q.FieldByName(QStringLiteral("FORMA_IMPRESSAO"))->AsString();
    }
    // An unknown point of sale ends here as well: with no row, both texts are still empty.
    if (Porta.isEmpty() || Endereco.isEmpty())
        throw rtl::Exception(QStringLiteral(
            "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
}

// Turns the dataset's current row into "NAME=value" lines. Column names are the tag names and
// column order is the line order, so renaming or moving a column in the SQL changes the document.
// The caller moves from row to row.
void TF_SAT::GerarTags(QStringList& arquivo, data::Dataset& Q_Tags) {
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        data::Field* campo = Q_Tags.Fields(i);
        // FIM is a marker and not a tag: columns placed after it in a query are not written.
        if (campo->FieldName().compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0) break;
        // Null and blank differ. A null column gives no line at all, while a column holding ' '
        // gives a line such as "CNPJ_E02=", its space removed by the final trim. The CASE branches
        // of the queries use this to choose between leaving a tag out and sending it empty.
        if (campo->IsNull()) continue;
        // A tag has to stay on one line because enviarCFESat joins the list with line breaks, and
        // a break inside a product or customer name would start a new line in the document.
        arquivo << TextoEmUmaLinha(campo->FieldName() + QLatin1Char('=') + ReplaceCaracteres(campo->AsString())).trimmed();
    }
}

// Loads the settings for one coupon and refuses to build the object when something the send needs
// is missing. The checks run in order and the first failure is the one reported, so a user with
// several gaps sees them one at a time.
TSAT::TSAT(TTipoConexao conexao, double id_cupom, data::Database& banco)
    : Conexao(conexao), IdCupom(id_cupom), banco_(banco) {
    data::Query Q(&banco_, QStringLiteral("Q_PDV_CUPOM"));
    Q.SQL().Add(QString::fromLatin1(kParametrosCupom));
    Q.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
    Q.Open();
    auto v = [&Q](const char* nome) { return Q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    // Written as a whole number without decimals. It goes into the document as IdIntegracao, and
    // ConsultarCFeSAT later asks the manager for the same number.
    IdCupomTexto = TextoId(id_cupom);
    if (!Q.IsEmpty()) {
        Endereco = v("SAT_IP");
        Porta = v("SAT_PORTA");
        SequencialPDV = Q.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->AsFloat();
        NumeroCupom = v("NUMERO_CUPOM");
        Delimitador = v("SAT_DELIMITADOR");
        Impressora = v("NFCE_IMPRESSORA");
        Serie = v("SAT_SERIE");
        FormaImpressao = v("FORMA_IMPRESSAO");
        CnpjSoftwareHouse = v("CNPJ_SOFTWARE_HOUSE");
        Versao = v("SAT_VERSAO");
        Modelo = v("SAT_ID_MODELO_DOCUMENTO");
        Assinatura = v("SAT_SIGN_AC");
    }
    // This helper always throws, so each check below ends the constructor when it fails. The
    // messages hold accents and are read as UTF-8.
    auto falha = [](const char* mensagem) { throw rtl::Exception(QString::fromUtf8(mensagem)); };
    // Must stay the first check: a coupon that was not found leaves both texts empty and stops
    // here, before INFORMADO_CLIENTE is read from a row that does not exist.
    if (Porta.isEmpty() || Endereco.isEmpty())
        falha("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
    if (Delimitador.isEmpty())
        falha("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
              "velda_pdv.parametros campo sat_delimitador.");
    if (CnpjSoftwareHouse.isEmpty()) falha("O CNPJ da Software House não está parametrizado.");
    if (Versao.isEmpty()) falha("A versão do SAT utilizado não está parametrizada.");
    if (Modelo.isEmpty()) falha("O modelo de documento utilizado para o SAT não está parametrizado.");
    if (Assinatura.isEmpty()) falha("A assinatura do SAT não está parametrizada.");
    // The query gives 0 for the anonymous CPF of eleven zeros, and such a coupon needs no address.
    // Otherwise the address parts must be filled, taken from the rural property when the coupon
    // names one and from the customer if not.
    if (Q.FieldByName(QStringLiteral("INFORMADO_CLIENTE"))->AsInteger() == 1) {
        // The state and city are reached through the postal code table, so a postal code that is
        // not registered shows up here as an empty UF even when the customer's own record is
        // complete.
        if (v("CLI_UF").isEmpty())
            falha("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.");
        if (v("CLI_MUNI").isEmpty())
            falha("O município do cliente não foi informado. Por favor verifique se o município está informado no "
                  "cadastro do cliente.");
        if (v("CLI_BAIRRO").isEmpty())
            falha("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro "
                  "do cliente.");
        if (v("CLI_END").isEmpty())
            falha("O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no "
                  "cadastro do cliente.");
    }
}

// Nothing is put between the port and caminho, so the path has to begin with a slash.
QString TSAT::Url(const QString& caminho) const {
    return QStringLiteral("http://") + Endereco + QLatin1Char(':') + Porta + caminho;
}

// Gives the reply as text. The bool passed on serves to select the other overload, which does not
// read its value.
QString TSAT::Requisita(net::HttpRequest r) { return Requisita(std::move(r), true).Text(); }

net::HttpResponse TSAT::Requisita(net::HttpRequest r, bool) {
    // The manager's login, kept by the installation; the HTTP client's log masks the cookie.
    const QString cookie =
        QStringLiteral("ManagerAPIWeb=cnpj=") + LeConfiguracaoInstalacao("CORVANA_SAT_CNPJ", QStringLiteral("SAT"), QStringLiteral("Cnpj")) +
        QStringLiteral("&grupo=") + LeConfiguracaoInstalacao("CORVANA_SAT_GRUPO", QStringLiteral("SAT"), QStringLiteral("Grupo")) +
        QStringLiteral("&usuario=") + LeConfiguracaoInstalacao("CORVANA_SAT_USUARIO", QStringLiteral("SAT"), QStringLiteral("Usuario")) +
        QStringLiteral("&senha=") + LeConfiguracaoInstalacao("CORVANA_SAT_SENHA", QStringLiteral("SAT"), QStringLiteral("Senha")) +
        QLatin1Char(';');
    // The request was taken by value, so the login is added to this copy and the caller's object
    // never holds it. The PDF download passes through here too and carries the same cookie.
    r.headers.append({QByteArrayLiteral("Cookie"), cookie.toUtf8()});
    r.timeoutMs = TempoLimiteMs;
    // Connecting is capped at 15 seconds: a limit of 60000 waits up to 15000 for the connection,
    // while a limit of 5000 applies to both.
    r.connectTimeoutMs = std::min(TempoLimiteMs, 15000);
    const net::HttpResponse resposta = http_.Execute(r);
    // From 400 up, the exception carries just the status number and the reply's body is dropped.
    // Callers that go on to Campos therefore see replies below 400 only.
    if (resposta.status >= 400)
        throw rtl::Exception(QStringLiteral("HTTP/1.1 %1").arg(resposta.status));
    return resposta;
}

// Builds the document as a list of lines in nested blocks: INCLUIR, the coupon's tags, one
// INCLUIRITEM to SALVARITEM block per item, one INCLUIRPARTE to SALVARPARTE block per payment, an
// optional printer, and SALVAR. It sends nothing; the result is left in nfce.NFCe for
// enviarCFESat.
void TSAT::GerarTX2Sat(bool, TNFCe& nfce, data::Dataset& parametros, ui::RichEdit*) {
    QStringList arquivo{QStringLiteral("Formato=tx2"), QStringLiteral("IdIntegracao=") + IdCupomTexto,
                        QStringLiteral("INCLUIR")};
    // Names the query, adds its SQL and binds the coupon's id to each parameter listed. It expects
    // a new query object, because the SQL is added to whatever text is there.
    auto abre = [this](data::Query& q, const char* nome, const char* sql, std::initializer_list<const char*> ids) {
        q.SetName(QString::fromLatin1(nome));
        q.SQL().Add(QString::fromLatin1(sql));
        for (const char* id : ids) q.ParamByName(QString::fromLatin1(id))->SetAsFloat(IdCupom);
        q.Open();
    };
    data::Query Q_TagsSAT(&banco_);
    abre(Q_TagsSAT, "Q_TagsSAT", kTagsSAT, {"ID_CUPOM"});
    if (!Q_TagsSAT.IsEmpty()) TF_SAT::GerarTags(arquivo, Q_TagsSAT);

    data::Query Q_TagsSatItem(&banco_);
    abre(Q_TagsSatItem, "Q_TagsSatItem", kTagsSatItem, {"ID_CUPOM"});
    int item = 0;
    for (Q_TagsSatItem.First(); !Q_TagsSatItem.Eof(); Q_TagsSatItem.Next()) {
        // Items are numbered 1, 2, 3 in the order of the query, which sorts by SEQUENCIAL_INS and
        // then by id. The number is made here and not read from the row, so gaps in the stored
        // sequence don't reach the document.
        arquivo << QStringLiteral("INCLUIRITEM") << QStringLiteral("NITEM_H02=") + QString::number(++item);
        TF_SAT::GerarTags(arquivo, Q_TagsSatItem);
        arquivo << QStringLiteral("SALVARITEM");
    }

    data::Query Q_TagsRecebCupom(&banco_);
    // The SQL joins three selects, each with a parameter name of its own, and all three take the
    // same coupon id. In the cash select, a receipt of 45.00 on a coupon with 5.00 of change is
    // sent as 50.00.
    abre(Q_TagsRecebCupom, "Q_TagsRecebCupom", kTagsRecebCupom, {"ID_CUPOM", "ID_CUPOM2", "ID_CUPOM3"});
    for (Q_TagsRecebCupom.First(); !Q_TagsRecebCupom.Eof(); Q_TagsRecebCupom.Next()) {
        arquivo << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
        TF_SAT::GerarTags(arquivo, Q_TagsRecebCupom);
        arquivo << QStringLiteral("SALVARPARTE=PAGAMENTO");
    }

    // The manager prints on the point of sale's printer when told which.
    if (parametros.Active() && !parametros.IsEmpty()) {
        data::Field* forma = parametros.FindField(QStringLiteral("FORMA_IMPRESSAO"));
        data::Field* impressora = parametros.FindField(QStringLiteral("NFCE_IMPRESSORA"));
        // "E" is the same value that makes ImprimirCFE leave the printing to the manager. Both
        // fields are tested for null first, so a dataset without these columns just gives no
        // printer line.
        if (forma && impressora && forma->AsString() == QLatin1String("E") && !impressora->AsString().isEmpty())
            arquivo << QStringLiteral("Impressora=") + impressora->AsString();
    }
    arquivo << QStringLiteral("SALVAR");
    // Replaces whatever nfce held before, and happens last, so a query that fails leaves the
    // earlier text in place.
    nfce.NFCe = arquivo;
}

// Runs the whole send: build the document, post it, store the text, read the reply, consult the
// outcome, print. Each step relies on the one before it, and an exception at any point skips the
// rest.
void TSAT::enviarCFESat(bool existeCST900, TNFCe& nfce, TRetornoManager& retorno, ui::RichEdit* memo,
                        data::Dataset& parametros) {
    try {
        GerarTX2Sat(existeCST900, nfce, parametros, memo);
        const QString texto = nfce.NFCe.join(QStringLiteral("\r\n"));

        net::HttpRequest r;
        r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/envia"));
        r.method = "POST";
        r.body = (QStringLiteral("arquivo=") + CodificaURL(texto)).toLatin1();
        r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
        const QString resposta = Requisita(r);
        // The text is stored once the manager has answered, but before the answer is examined, so
        // a coupon that the unit refuses still keeps the document that was sent. The COMMIT inside
        // the block ends the transaction of banco_'s session, along with anything else pending
        // there.
        try {
            data::Query Q_Grava(&banco_);
            Q_Grava.SQL().Add(
                QStringLiteral("BEGIN UPDATE VELDA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID; COMMIT; END;"));
            Q_Grava.ParamByName(QStringLiteral("TXT2"))->SetAsString(texto);
            Q_Grava.ParamByName(QStringLiteral("ID"))->SetAsFloat(IdCupom);
            Q_Grava.ExecSQL();
        } catch (const std::exception& e) {
            throw rtl::Exception(QStringLiteral("Erro ao atualizar o TX2!\r") + QString::fromUtf8(e.what()));
        }
        // The reply is read by position: protocol, key, status, description. value() gives an
        // empty text for a missing field, so a short reply fails the status test below instead of
        // reading past the end.
        const QStringList campos = Campos(resposta, QStringLiteral("Problema ao Enviar CFe ao SAT: "));
        Protocolo = campos.value(0);
        Chave = campos.value(1);
        Stat = campos.value(2).trimmed();
        // Taken from the reply and not from the list, because the description may contain the
        // delimiter itself and would otherwise be cut short.
        Descricao = Resto(resposta, 3);
        if (Stat != QLatin1String("06000")) throw rtl::Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + resposta);
        // The send's reply does not update the coupon; the consult does. It also sets Chave again,
        // so the print that follows uses the key from the consult and has to stay after it.
        ConsultarCFeSAT(retorno);
        ImprimirCFE(Chave);
    } catch (const std::exception& e) {
        // Failures of the consult and of the print get this prefix too, so the message doesn't
        // prove that the coupon was not accepted. The exception leaves as a plain rtl::Exception,
        // and a caller can no longer tell the original by its type.
        throw rtl::Exception(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") +
                             QString::fromUtf8(e.what()));
    }
}

// Prints in one of two ways. With FormaImpressao "E" the manager prints and its reply is returned;
// otherwise the manager makes a PDF, which is downloaded and printed from here, and the link is
// returned.
QString TSAT::ImprimirCFE(const QString& chaveAcesso) {
    const QString chave = chaveAcesso.trimmed();
    if (FormaImpressao == QLatin1String("E")) {
        net::HttpRequest r;
        // The printer parameter is left out altogether when none is configured, rather than sent
        // empty.
        r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + CodificaURL(chave) +
                    QStringLiteral("&Url=0&ModoImpressao=impressora") +
                    (Impressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + CodificaURL(Impressora)) +
                    QStringLiteral("&quantidade=1"));
        return Requisita(r);
    }
    // The key names the file: 44 digits and nothing else.
    static const QRegularExpression kChave(QStringLiteral("^[0-9]{44}$"));
    // Passing this test is what lets the key go into the address without encoding and into a file
    // name without path characters. The trim at the top matters, as $ also matches before a final
    // line break.
    if (!kChave.match(chave).hasMatch())
        throw rtl::Exception(QStringLiteral("Impressão recusada: a chave de acesso \"%1\" não tem 44 dígitos.").arg(chave));
    net::HttpRequest r;
    r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave +
                QStringLiteral("&Url=1&ModoImpressao=PDF"));
    const QString link = Requisita(r).trimmed();
    // Only the coupon manager of this point of sale is asked for the file.
    const QUrl url(link, QUrl::StrictMode);
    // Requisita sends the manager's login with the download, so the link must lead back to the
    // configured host and port. A link without a port counts as port 80: with Porta "8081" it is
    // refused, with Porta "80" it is accepted.
    const bool doManager = url.isValid() && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
                           url.host().compare(Endereco.trimmed(), Qt::CaseInsensitive) == 0 &&
                           url.userInfo().isEmpty() && QString::number(url.port(80)) == Porta.trimmed();
    // The link is shown without any user name or password it carried.
    if (!doManager)
        throw rtl::Exception(QStringLiteral("Impressão recusada: o endereço do PDF \"%1\" não é do gerenciador do SAT "
                                            "(%2:%3).")
                                 .arg(url.toDisplayString(QUrl::RemoveUserInfo), Endereco, Porta));
    net::HttpRequest download;
    download.url = link;
    const QString arquivo = QDir(PastaTemporariaSAT()).filePath(chave + QStringLiteral(".pdf"));
    // An older PDF of the same key is removed before the download, so that a failed download does
    // not leave it behind under this name.
    QFile::remove(arquivo);
    // The two-argument form is needed here: it returns the raw body, while the other one would
    // turn the PDF's bytes into text.
    const net::HttpResponse pdf = Requisita(download, true);
    QFile f(arquivo);
    // Comparing the count catches a partial write, for which write() returns fewer bytes than it
    // was given.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf.body) != pdf.body.size())
        throw rtl::Exception(QStringLiteral("Falha ao gravar o arquivo ") + arquivo);
    // Closing writes out what is still buffered and releases the file before the print step opens
    // it by name.
    f.close();
    if (!ImprimeArquivo(arquivo)) throw rtl::Exception(QStringLiteral("Falha ao imprimir o arquivo ") + arquivo);
    return link;
}

// Asks the manager for the coupon by its id, copies the answer to this object and to retorno, and
// writes the coupon's row when the outcome is final. It does not depend on a send made by the same
// object, so it can be called on its own to settle a coupon.
void TSAT::ConsultarCFeSAT(TRetornoManager& retorno) {
    net::HttpRequest r;
    r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") +
                QString::number(qint64(IdCupom)));
    const QString resposta = Requisita(r);
    if (resposta.trimmed().isEmpty())
        throw rtl::Exception(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    // Tested before Campos so that this answer reaches the caller as its own exception type,
    // distinct from a failure of the manager or of the delimiter.
    if (resposta.contains(QLatin1String("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    // key | - | status | - | emission date | time | number | - | - | description | -
    const QStringList campos = Campos(resposta, QStringLiteral("Problema ao Consultar CFe no SAT: "));
    Chave = campos.value(0);
    Stat = campos.value(2).trimmed();
    // A date that can't be read gives an invalid QDate: DataEmissao is then empty and the update
    // below binds a null.
    const QDate data = QDate::fromString(campos.value(4).trimmed(), QStringLiteral("yyyy-MM-dd"));
    DataEmissao = data.toString(QStringLiteral("dd/MM/yyyy"));
    HoraEmissao = campos.value(5).trimmed();
    NumeroCupomConsulta = campos.value(6);
    Descricao = campos.value(9);
    retorno.chaveAcesso = Chave;
    retorno.numero_documento = NumeroCupomConsulta;
    // 06000 becomes situation "A" with code 100, and 07000 becomes "C" with code 101. Any other
    // status leaves these three fields of retorno as the caller passed them.
    if (Stat == QLatin1String("06000")) {
        retorno.situacao = QStringLiteral("A");
        retorno.codigoRetorno = QStringLiteral("100");
        retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (Stat == QLatin1String("07000")) {
        retorno.situacao = QStringLiteral("C");
        retorno.codigoRetorno = QStringLiteral("101");
        retorno.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    // Without an authorised or cancelled situation the coupon's row is not touched.
    if (retorno.situacao != QLatin1String("A") && retorno.situacao != QLatin1String("C")) return;
    try {
        QTime hora = QTime::fromString(HoraEmissao, QStringLiteral("HH:mm:ss"));
        // An unreadable time falls back to midnight, so that a valid date is still recorded.
        if (!hora.isValid()) hora = QTime(0, 0);
        // The row changes only when its situation differs, so consulting an authorised coupon
        // again rewrites nothing. NVL is needed there because comparing a null SITUACAO would
        // never be true and a new coupon would be skipped. An authorisation date already stored is
        // kept, and a cancellation leaves it alone. As in the send, the COMMIT closes the
        // session's open transaction.
        data::Query Q(&banco_);
        Q.SQL().Add(QStringLiteral(
            "BEGIN UPDATE VELDA_PDV.CUPOM SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE, NUMERO_DOCUMENTO = :NUMERO, "
            "SERIE_NFE = :SERIE, DATA_AUTORIZACAO = CASE WHEN :SITUACAO2 = 'A' THEN NVL(DATA_AUTORIZACAO, :EMISSAO) "
            "ELSE DATA_AUTORIZACAO END WHERE ID_CUPOM = :ID AND NVL(SITUACAO, ' ') <> :SITUACAO3; COMMIT; END;"));
        Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(retorno.situacao);
        // The situation is bound three times because each place in the statement has a parameter
        // name of its own; the three must stay equal.
        Q.ParamByName(QStringLiteral("SITUACAO2"))->SetAsString(retorno.situacao);
        Q.ParamByName(QStringLiteral("SITUACAO3"))->SetAsString(retorno.situacao);
        Q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(retorno.chaveAcesso);
        Q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(retorno.numero_documento);
        Q.ParamByName(QStringLiteral("SERIE"))->SetAsString(Serie);
        if (data.isValid())
            Q.ParamByName(QStringLiteral("EMISSAO"))->SetAsDateTime(QDateTime(data, hora));
        else
            Q.ParamByName(QStringLiteral("EMISSAO"))->SetValue(QVariant());
        Q.ParamByName(QStringLiteral("ID"))->SetAsFloat(IdCupom);
        Q.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Falha ao atualizar o cupom! ") + QString::fromUtf8(e.what()));
    }
}

// Asks the manager to cancel by access key and reports through retorno. It does not write to the
// coupon's row: the situation "C" gets there through ConsultarCFeSAT.
void TSAT::CancelarCFESAT(const QString& chave, const QString&, TRetornoManager& retorno) {
    net::HttpRequest r;
    r.url = Url(QStringLiteral("/ManagerAPIWeb/nfce/cancela"));
    r.method = "POST";
    r.body = (QStringLiteral("chavenota=") + CodificaURL(chave)).toLatin1();
    r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
    const QString resposta = Requisita(r);
    // protocol | status, then the description from its delimiter on
    const QStringList campos = Campos(resposta, QStringLiteral("Problema ao Cancelar CFe pelo SAT: "));
    // With "|" as the delimiter, "55|07000|Feito" gives protocol "55", status "07000" and the
    // description "|Feito", which keeps its leading delimiter.
    Protocolo = campos.value(0);
    Stat = campos.value(1).trimmed();
    Descricao = Resto(resposta, 2);
    if (Stat == QLatin1String("07000")) {
        retorno.situacao = QStringLiteral("C");
        retorno.descricaoRetorno = Descricao;
    } else {
        // Clearing the situation removes a value left from an earlier call, so a caller that tests
        // for "C" does not take a refusal for a cancellation.
        retorno.situacao.clear();
        retorno.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + Stat +
                                   QStringLiteral(": ") + Descricao;
    }
}

// Checks a reply and splits it. The order of the tests matters: the manager's own failure comes
// first so that its text is what the user sees, then an empty reply, then a reply without the
// delimiter. With "|", the failure "EXCEPTION|12|Sem papel" is raised as " Sem papel".
QStringList TSAT::Campos(const QString& resposta, const QString& prefixoVazio) const {
    // A failure of the manager: its text after the first two fields.
    if (resposta.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive))
        throw rtl::Exception(QLatin1Char(' ') + resposta.section(Delimitador, 2));
    // prefixoVazio goes only into this message, to say which operation got nothing back.
    if (resposta.trimmed().isEmpty())
        throw rtl::Exception(prefixoVazio + QStringLiteral("O retorno não foi preenchido pelo SAT"));
    // A reply with text but no delimiter is taken as a setting that differs from the manager's,
    // since splitting it would put the whole reply into the first field.
    if (!resposta.contains(Delimitador))
        throw rtl::Exception(QStringLiteral(
            "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do "
            "Delimitador configurado no NeverStop, por favor verifique."));
    // Empty parts are kept, so the positions hold even when the manager leaves a field blank.
    return resposta.split(Delimitador);
}

// Returns the reply from the delimiter numbered campos on, that delimiter included. With "|" and
// campos 3, "1|K|06000|Ok|x" gives "|Ok|x". With fewer delimiters than asked for, the result is
// empty.
QString TSAT::Resto(const QString& resposta, int campos) const {
    // Starting at -1 makes the first search begin at position 0; each later one begins just after
    // the last match.
    qsizetype p = -1;
    for (int i = 0; i < campos; ++i) {
        p = resposta.indexOf(Delimitador, p + 1);
        if (p < 0) return {};
    }
    return resposta.mid(p);
}
